# A short engine run under node, so the browser build is checked by every
# test run. Web build only; ctest runs it through the emulator the web preset
# sets (node --no-experimental-fetch).
if(EMSCRIPTEN)
  add_executable(td_web_smoke src/app/web_smoke_main.cpp)
  target_link_libraries(td_web_smoke PRIVATE td_game)
  enable_testing()
  add_test(NAME web_smoke COMMAND td_web_smoke)
endif()
