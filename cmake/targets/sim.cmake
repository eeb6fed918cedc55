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
