# td_sim: the balance simulation. A scripted player (tools/) plays whole runs
# of the real game headless and reports each run as a line of JSON.
if(NOT EMSCRIPTEN)
  file(GLOB TD_TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*.cpp)
  add_library(td_tools STATIC ${TD_TOOL_SOURCES})
  target_include_directories(td_tools PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(td_tools PUBLIC td_automation)

  add_executable(td_sim ${CMAKE_SOURCE_DIR}/src/app/sim_main.cpp)
  target_link_libraries(td_sim PRIVATE td_tools)

  if(TARGET test_tools)
    target_link_libraries(test_tools PRIVATE td_tools)
  endif()
endif()

# "sim_report": a small report from short runs of the shipped game on two
# processes, checked for its charts and its JSON.
if(NOT EMSCRIPTEN AND TD_BUILD_TESTS)
  set(TD_SIM_REPORT_DIR ${CMAKE_BINARY_DIR}/sim_report)
  add_test(NAME sim_report.write
           COMMAND td_sim --level 0,2 --runs 2 --max-waves 3 --jobs 2 --profile spent:1 --report ${TD_SIM_REPORT_DIR}
           WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  add_test(NAME sim_report.charts
           COMMAND ${CMAKE_COMMAND} -DDIR=${TD_SIM_REPORT_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/check_sim_report.cmake)
  set_tests_properties(sim_report.write PROPERTIES FIXTURES_SETUP sim_report)
  set_tests_properties(sim_report.charts PROPERTIES FIXTURES_REQUIRED sim_report)
endif()
