# "layering": the engine includes only itself, the game no app or backend
# (cmake/check_layering.cmake). A test, so every ./run test checks it.
if(TD_BUILD_TESTS)
  add_test(NAME layering
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/check_layering.cmake)
endif()
