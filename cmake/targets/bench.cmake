# Google Benchmark programs: bench/<name>_bench.cpp (or bench/<name>.cpp)
# becomes the executable bench_<name>. Release builds give the figures that
# count: -DCMAKE_BUILD_TYPE=Release -DTD_BUILD_BENCH=ON.
if(TD_BUILD_BENCH AND NOT EMSCRIPTEN)
  find_package(benchmark REQUIRED)
  file(GLOB TD_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  foreach(source ${TD_BENCH_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    string(REGEX REPLACE "_bench$" "" name ${name})
    add_executable(bench_${name} ${source})
    target_link_libraries(bench_${name} PRIVATE td_game benchmark::benchmark)
  endforeach()
endif()
