# Fuzz targets: fuzz/<name>_fuzz.cpp defines LLVMFuzzerTestOneInput on top of
# the headless game (fuzz/fuzz_game.cpp).
#   TD_FUZZ=ON (the fuzz preset, clang): fuzz_<name>, a libFuzzer program
#     with the edge-number mutation (fuzz/edge_number_mutator.cpp), and
#     td_fuzz, which builds them all. `./run fuzz` runs each one.
#   tests on: fuzz_replay_<name> runs the target once per file of its seed
#     corpus tests/fuzz/<name>/, a ctest test with any compiler.
# The preset leaves out -fsanitize=function: clang 14 cannot assemble its
# prologue data beside the fuzzer's coverage tables ("Cannot represent a
# difference across sections").
option(TD_FUZZ "Build the libFuzzer programs (clang with -fsanitize=fuzzer-no-link)" OFF)
if(NOT EMSCRIPTEN AND (TD_FUZZ OR TD_BUILD_TESTS))
  add_library(td_fuzz_game STATIC ${CMAKE_SOURCE_DIR}/fuzz/fuzz_game.cpp)
  target_include_directories(td_fuzz_game PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(td_fuzz_game PUBLIC td_automation)
  target_compile_definitions(td_fuzz_game PRIVATE TD_FUZZ_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")

  file(GLOB TD_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cpp)
  if(TD_FUZZ)
    add_custom_target(td_fuzz)
  endif()
  foreach(source ${TD_FUZZ_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    string(REGEX REPLACE "_fuzz$" "" name ${name})
    if(TD_FUZZ)
      add_executable(fuzz_${name} ${source} ${CMAKE_SOURCE_DIR}/fuzz/edge_number_mutator.cpp)
      target_link_libraries(fuzz_${name} PRIVATE td_fuzz_game)
      target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
      add_dependencies(td_fuzz fuzz_${name})
    endif()
    if(TD_BUILD_TESTS)
      add_executable(fuzz_replay_${name} ${source} ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
      target_link_libraries(fuzz_replay_${name} PRIVATE td_fuzz_game)
      add_test(NAME fuzz_replay.${name}
               COMMAND fuzz_replay_${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/${name})
    endif()
  endforeach()
endif()
