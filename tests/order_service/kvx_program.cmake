# kvx(EXPECTED_RC ARG...): runs the built kvx (KVX) on the Windows directory
# WORK without a terminal, fails the test unless it exits EXPECTED_RC, and
# leaves its standard output and error in out and err.
function(kvx expected_rc)
  execute_process(COMMAND ${KVX} --windir ${WORK} ${ARGN}
                  INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL expected_rc)
    message(FATAL_ERROR "kvx ${ARGN}: exit ${rc}, expected ${expected_rc}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()
