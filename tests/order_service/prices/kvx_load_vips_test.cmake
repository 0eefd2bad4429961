# LoadVIPs through the kvx program on the demo database: --json shows the
# re-dimensioned array under "changed" with its bounds, and nothing there when
# the level table is empty and the array is left as passed.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
function(kvx)
  execute_process(COMMAND ${KVX} --windir ${WORK} ${ARGN} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "kvx ${ARGN} exited ${rc}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()
function(expect what expected)
  if(NOT out STREQUAL "${expected}")
    message(FATAL_ERROR "${what}:\n got      ${out}\n expected ${expected}")
  endif()
endfunction()

kvx(config write --server sqlite:${WORK}/demo.db --user u --password p --database d --orders 订单 --customers 客户)
kvx(db init --demo)
# The levels come in the order of the level column's index, which the
# collation orders by pinyin as Chinese_PRC_CI_AS does: dai, ling, tong.
kvx(--json call LoadVIPs "(旧,1)")
expect("the levels into 1..n"
  "{\"member\":\"LoadVIPs\",\"ok\":true,\"result\":null,\"changed\":{\"RE\":{\"lbound\":0,\"ubound\":3,\"items\":[null,\"代理价\",\"零售价\",\"同行价\"]}},\"error\":null,\"msgboxes\":[]}\n")
kvx(sql "delete from 客户_Price")
kvx(--json call LoadVIPs "(旧,1)")
expect("an empty level table leaves the array alone"
  "{\"member\":\"LoadVIPs\",\"ok\":true,\"result\":null,\"changed\":{},\"error\":null,\"msgboxes\":[]}\n")
