# Runs the kvx program on a fresh SQLite file: db init --demo, kvx sql reading
# the demo back, refusal of a second init, --force refused without the count
# of the rows it deletes and with a wrong one, replacing with the right one, a
# failing statement, an unclosed literal, db check, db schema's usage errors,
# and a removed database file.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# No terminal: kvx asks nothing and confirms nothing.
include(${CMAKE_CURRENT_LIST_DIR}/../kvx_program.cmake)

kvx(0 config write --server sqlite:${WORK}/works.db --user u --password p --database d
      --orders 订单记录 --customers 客户资料)
kvx(0 db init --demo)

kvx(0 sql "Select 客户代码,会员级别 from 客户资料 where 客户代码 like 'a000%' order by 序号")
set(expected "客户代码\t会员级别\nA0001星光广告\t同行价\nA0002彩虹图文\t代理价/同行价/代理价/同行价\n")
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "kvx sql printed:\n${out}\nexpected:\n${expected}")
endif()

kvx(1 db init --demo)
if(NOT err MATCHES "exist.*客户资料")
  message(FATAL_ERROR "a second init did not name the existing tables: ${err}")
endif()

# --force deletes no row whose count was not confirmed.
kvx(0 sql "delete from 订单记录 where ID > 1")
kvx(1 db init --demo --force)
if(NOT err MATCHES "would delete ([0-9]+) rows \\([^)]*订单记录 1[,)].*nothing was changed. --delete-rows ([0-9]+) confirms")
  message(FATAL_ERROR "--force without a count did not name the rows it would delete: ${err}")
endif()
set(rows ${CMAKE_MATCH_1})
math(EXPR wrong "${rows} - 1")
kvx(1 db init --demo --force --delete-rows ${wrong})
if(NOT err MATCHES "hold ${rows} rows .*not the ${wrong} confirmed; nothing was changed")
  message(FATAL_ERROR "a wrong count was not refused: ${err}")
endif()
kvx(0 sql "Select count(*) as n from 订单记录")
if(NOT out STREQUAL "n\n1\n")
  message(FATAL_ERROR "a refused --force changed the orders: ${out}")
endif()
kvx(0 db init --demo --force --delete-rows=${rows})
if(NOT out MATCHES "^replaced 17 tables, deleting ${rows} rows \\(.*订单记录 1.*\\)\ncreated 17 tables with the demo data\n$")
  message(FATAL_ERROR "--force with the count did not say what it replaced: ${out}")
endif()
kvx(0 sql "Select count(*) as n from 订单记录")
if(NOT out STREQUAL "n\n3\n")
  message(FATAL_ERROR "--force did not rebuild the demo orders: ${out}")
endif()

kvx(1 sql "Select 没有的列 from 客户资料")
if(err STREQUAL "")
  message(FATAL_ERROR "a failing statement printed no error")
endif()

# A literal that never closes is SQLite's to refuse, not read as closed.
kvx(1 sql "Select count(*) from 客户资料 where 客户代码 like ' or 1=1)--''")
if(NOT err MATCHES "unrecognized token")
  message(FATAL_ERROR "an unclosed literal did not fail as it stands: ${out}${err}")
endif()

# db check: everything present after init; a dropped column and a dropped
# table are each named, and the check fails.
kvx(0 db check)
if(NOT out MATCHES "^all [0-9]+ tables have every column")
  message(FATAL_ERROR "db check on a fresh database printed: ${out}${err}")
endif()
kvx(0 sql "alter table 订单记录 drop column 款数")
kvx(0 sql "drop table 客户资料_PriceB")
kvx(1 db check)
if(NOT out STREQUAL "missing column 订单记录.款数\nmissing table 客户资料_PriceB\n2 missing (kvx db schema prints the expected tables)\n")
  message(FATAL_ERROR "db check did not name what is missing:\n${out}${err}")
endif()
# A column whose type would change the values written (款数 holds texts
# such as 2款 and 01) is named with what to change, and the check fails.
file(REMOVE ${WORK}/works.db)
kvx(0 db init --demo)
kvx(0 sql "alter table 订单记录 drop column 款数")
kvx(0 sql "alter table 订单记录 add column 款数 integer")
kvx(1 db check)
if(NOT out MATCHES "^column 订单记录.款数 is INTEGER: stores texts that look like numbers as numbers \\(000123 becomes 123\\): declare it TEXT COLLATE TSQL_CI\nprice tables: ")
  message(FATAL_ERROR "db check did not name the mistyped column:\n${out}${err}")
endif()
kvx(2 db check extra)

kvx(2 db schema --dialect oracle)
kvx(2 db init --verbose)

# Only db init makes a database: with the file gone, kvx sql fails naming it
# and leaves no empty file behind.
file(REMOVE ${WORK}/works.db)
kvx(1 sql "Select count(*) from 客户资料")
if(NOT err MATCHES "works.db" OR EXISTS ${WORK}/works.db)
  message(FATAL_ERROR "a missing database was not reported or was made anew: ${err}")
endif()
