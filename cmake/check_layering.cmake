# The layering of src/, checked by ctest (test "layering"):
#   cmake -DSOURCE_DIR=<repo> -P cmake/check_layering.cmake
#   - the engine (src/platform/) includes nothing but the engine;
#   - the game (its folders below) includes neither the apps (src/app/) nor
#     a backend (src/platform/backends/): the apps drive the backends.
# Lists every offending line and fails when there is one.
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "pass -DSOURCE_DIR=<the repository>")
endif()
set(game_dirs core board waves pools combat buildings meta presentation scene)

set(violations "")
# Adds "file: #include ..." to `violations` for each quoted include of `file`
# whose path matches `pattern` (mode "forbidden") or does not (mode "allowed").
function(check_includes file mode pattern)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
  foreach(line IN LISTS lines)
    string(REGEX MATCH "\"([^\"]*)\"" _ "${line}")
    set(path ${CMAKE_MATCH_1})
    if(mode STREQUAL "allowed" AND NOT path MATCHES "${pattern}")
      list(APPEND violations "${rel}: ${line}  (the engine includes only platform/...)")
    elseif(mode STREQUAL "forbidden" AND path MATCHES "${pattern}")
      list(APPEND violations "${rel}: ${line}  (the game includes no app or backend)")
    endif()
  endforeach()
  set(violations ${violations} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE engine_files ${SOURCE_DIR}/src/platform/*.h ${SOURCE_DIR}/src/platform/*.cpp)
foreach(file IN LISTS engine_files)
  check_includes(${file} allowed "^platform/")
endforeach()

foreach(dir IN LISTS game_dirs)
  file(GLOB_RECURSE game_files ${SOURCE_DIR}/src/${dir}/*.h ${SOURCE_DIR}/src/${dir}/*.cpp)
  foreach(file IN LISTS game_files)
    check_includes(${file} forbidden "^(app|platform/backends)/")
  endforeach()
endforeach()

list(LENGTH engine_files engine_count)
if(violations)
  list(JOIN violations "\n" report)
  message(FATAL_ERROR "Includes across the layers:\n${report}")
endif()
message(STATUS "Layering holds (${engine_count} engine files and the game folders checked)")
