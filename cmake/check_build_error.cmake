# "headless_build_error": content that loads but cannot build a scene stops
# td_headless with exit code 2 and the file + JSON pointer message, as content
# that does not load does. Run with -DHEADLESS=... -DSOURCE_DIR=... -DWORK_DIR=...
file(REMOVE_RECURSE ${WORK_DIR})
file(COPY ${SOURCE_DIR}/content DESTINATION ${WORK_DIR})
file(READ ${WORK_DIR}/content/buildings.json doc)
string(JSON doc SET "${doc}" popup moveSpeed "\"A\"")
file(WRITE ${WORK_DIR}/content/buildings.json "${doc}")
file(WRITE ${WORK_DIR}/script.td "scene BeforeMain\nscene MainGame\nstate\n")
execute_process(COMMAND ${HEADLESS} --content ${WORK_DIR}/content --script ${WORK_DIR}/script.td
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(wanted "content/buildings.json: /popup/moveSpeed: expected a number, found \"A\"")
if(NOT code EQUAL 2)
  message(FATAL_ERROR "td_headless exited with ${code}, not 2\n${out}\n${err}")
endif()
string(FIND "${err}" "td_headless: ${wanted}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "td_headless did not say \"${wanted}\":\n${err}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "td_headless ran on after the failed build:\n${out}")
endif()
