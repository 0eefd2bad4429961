# kvx db check --prices run as a program on the demo database: clean apart
# from its one deliberate warning (exit 0), the JSON's shape, the plain db
# check's one line per kind, a planted NULL that fails the check (exit 1),
# and the usage errors.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/../kvx_program.cmake)

function(expect_json json expected)
  string(JSON value GET "${out}" ${json})
  if(NOT value STREQUAL expected)
    message(FATAL_ERROR "JSON ${json} is '${value}', expected '${expected}':\n${out}")
  endif()
endfunction()

kvx(0 config write --server sqlite:${WORK}/works.db --user u --password p --database d
      --orders 订单记录 --customers 客户资料)
kvx(0 db init --demo)

kvx(0 db check --prices)
if(NOT out MATCHES "warning +客户资料 +C0005新客户图文 +会员级别 +no price level of its own"
   OR NOT out MATCHES "客户资料_PriceH +business cards, cost, single-sided +3 rows, 69 cells read: ok"
   OR NOT out MATCHES "\nprice check: 1 warning\n$")
  message(FATAL_ERROR "db check --prices on the demo printed:\n${out}${err}")
endif()

# The JSON's shape, with --json after the command and before it.
foreach(form "db;check;--prices;--json" "--json;db;check;--prices")
  kvx(0 ${form})
  expect_json("errors" 0)
  expect_json("warnings" 1)
  expect_json("problems;0;severity" warning)
  expect_json("problems;0;kind" anonymous_level)
  expect_json("problems;0;table" 客户资料)
  expect_json("problems;0;row" C0005新客户图文)
  expect_json("problems;0;column" 会员级别)
  string(JSON service GET "${out}" problems 0 service)
  if(NOT service MATCHES "anonymous customer's level \"零售价\"")
    message(FATAL_ERROR "the finding does not say how the service prices: ${service}")
  endif()
  string(JSON sheets LENGTH "${out}" sheets)
  string(JSON ladders LENGTH "${out}" ladders)
  string(JSON quantities LENGTH "${out}" ladders 0 quantities)
  string(JSON totals LENGTH "${out}" ladders 0 lines 0 totals)
  if(NOT sheets EQUAL 14 OR NOT ladders EQUAL 6 OR NOT quantities EQUAL 6 OR NOT totals EQUAL 6)
    message(FATAL_ERROR "sheets ${sheets}, ladders ${ladders}, quantities ${quantities}, totals ${totals}:\n${out}")
  endif()
  expect_json("sheets;1;table" 客户资料_Price)
  expect_json("sheets;1;cells" 69)
  expect_json("ladders;0;lines;0;totals;5" 900.0)
endforeach()

# A plain db check: the schema, then one line per kind of price problem.
kvx(0 db check)
if(NOT out MATCHES "^all [0-9]+ tables have every column the service uses\nprice tables: customers priced at the anonymous customer's level: 1\n")
  message(FATAL_ERROR "plain db check printed:\n${out}")
endif()

# A NULL cost cell makes 同行价's card orders fail: exit 1, named in full.
kvx(0 sql "update 客户资料_PriceH set 五盒=NULL where 客户级别='同行价'")
kvx(1 db check --prices --json)
expect_json("errors" 1)
expect_json("problems;0;severity" error)
expect_json("problems;0;kind" null_cell)
expect_json("problems;0;table" 客户资料_PriceH)
expect_json("problems;0;row" 同行价)
expect_json("problems;0;column" 五盒)
expect_json("problems;0;value" NULL)
kvx(1 db check --prices)
if(NOT out MATCHES "error +客户资料_PriceH +同行价 +五盒 +NULL\n +-> WStoudiEX returns \"提交订单数据失败！ 请确认填写正确。 \\[Invalid use of Null \\(column 五盒\\)\\]\"")
  message(FATAL_ERROR "the NULL cell was not shown with what the service does:\n${out}")
endif()
kvx(0 db check)
if(NOT out MATCHES "price tables: NULL cells: 1\n")
  message(FATAL_ERROR "plain db check did not count the NULL cell:\n${out}")
endif()

kvx(2 db check --html)
kvx(2 db check --verbose)
kvx(1 db check --prices --html ${WORK}/no/such/folder/page.html)
if(NOT err MATCHES "cannot write")
  message(FATAL_ERROR "an unwritable page was not reported: ${err}")
endif()
