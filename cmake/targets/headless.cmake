# The automation commands and the game host, shared by every app; and
# td_headless, which runs the game without a window and plays test scripts.
add_library(td_automation STATIC
  ${CMAKE_SOURCE_DIR}/src/app/automation.cpp
  ${CMAKE_SOURCE_DIR}/src/app/field_json.cpp
  ${CMAKE_SOURCE_DIR}/src/app/game_host.cpp)
target_link_libraries(td_automation PUBLIC td_game)

if(NOT EMSCRIPTEN)
  add_executable(td_headless ${CMAKE_SOURCE_DIR}/src/app/headless_main.cpp)
  target_link_libraries(td_headless PRIVATE td_automation)

  if(TARGET test_app)
    target_link_libraries(test_app PRIVATE td_automation)
  endif()

  # Every tests/scripts/*.td is a play-through checked by its own `expect`s.
  if(TD_BUILD_TESTS)
    file(GLOB TD_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scripts/*.td)
    foreach(script ${TD_SCRIPTS})
      get_filename_component(script_name ${script} NAME_WE)
      add_test(NAME script.${script_name}
               COMMAND td_headless --content ${CMAKE_SOURCE_DIR}/content --script ${script}
               WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    endforeach()
    add_test(NAME headless_build_error
             COMMAND ${CMAKE_COMMAND} -DHEADLESS=$<TARGET_FILE:td_headless> -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                     -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/headless_build_error -P
                     ${CMAKE_SOURCE_DIR}/cmake/check_build_error.cmake)
  endif()
endif()
