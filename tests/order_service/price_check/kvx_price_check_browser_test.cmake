# The price check's page opened in a real browser (headless Chromium, a fresh
# profile, no network): the DOM it builds holds every ladder chart with its
# lines, and the screenshot (kept as price_check.png in WORK) shows them.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/../kvx_program.cmake)

find_program(CHROMIUM NAMES chromium chromium-browser REQUIRED)
find_program(CONVERT convert REQUIRED)

kvx(0 config write --server sqlite:${WORK}/works.db --user u --password p --database d
      --orders 订单记录 --customers 客户资料)
kvx(0 db init --demo)
# A ladder drop, so the page shows a problem beside a chart.
kvx(0 sql "update 客户资料_PriceN set 一千张157g=100 where 客户级别='同行价单面'")
kvx(0 db check --prices --html ${WORK}/price_check.html)

set(browser ${CHROMIUM} --headless --no-sandbox --disable-gpu --disable-background-networking
    --disable-component-update --disable-sync --no-first-run --hide-scrollbars)
execute_process(COMMAND ${browser} --user-data-dir=${WORK}/profile-dom --dump-dom file://${WORK}/price_check.html
                OUTPUT_VARIABLE dom ERROR_VARIABLE browser_err RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "chromium --dump-dom failed (${rc}):\n${browser_err}")
endif()
file(WRITE ${WORK}/dom.html "${dom}")
string(REGEX MATCHALL "<svg class=\"ladder-chart\"" charts "${dom}")
string(REGEX MATCHALL "<polyline class=\"ladder-line sale\"" sale_lines "${dom}")
string(REGEX MATCHALL "<polyline class=\"ladder-line cost\"" cost_lines "${dom}")
list(LENGTH charts chart_count)
list(LENGTH sale_lines sale_count)
list(LENGTH cost_lines cost_count)
# Four card charts of three levels, two flyer charts of six keys; each key a
# sale and a cost line.
if(NOT chart_count EQUAL 6 OR NOT sale_count EQUAL 24 OR NOT cost_count EQUAL 24)
  message(FATAL_ERROR "the browser's DOM holds ${chart_count} charts, ${sale_count} sale and ${cost_count} cost lines")
endif()
if(NOT dom MATCHES "同行价单面</b> column <b>一千张157g</b>")
  message(FATAL_ERROR "the ladder drop is not listed on the page")
endif()

execute_process(COMMAND ${browser} --user-data-dir=${WORK}/profile-shot --window-size=1280,1800
                        --screenshot=${WORK}/price_check.png file://${WORK}/price_check.html
                OUTPUT_VARIABLE ignored ERROR_VARIABLE browser_err RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/price_check.png)
  message(FATAL_ERROR "chromium --screenshot failed (${rc}):\n${browser_err}")
endif()
# The first level's colour (#1f77b4) is drawn: its lines, points and legend
# swatches cover far more than a stray pixel would.
execute_process(COMMAND ${CONVERT} ${WORK}/price_check.png -format %c histogram:info:-
                OUTPUT_VARIABLE histogram RESULT_VARIABLE rc)
string(REGEX MATCH "([0-9]+): \\([^)]*\\) #1F77B4" blue "${histogram}")
if(NOT rc EQUAL 0 OR NOT CMAKE_MATCH_1 OR CMAKE_MATCH_1 LESS 500)
  message(FATAL_ERROR "the screenshot shows no chart lines (#1F77B4 pixels: '${CMAKE_MATCH_1}')")
endif()
message(STATUS "screenshot: ${WORK}/price_check.png, ${CMAKE_MATCH_1} pixels of the first level's colour")
