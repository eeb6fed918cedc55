# Glue for the browser build (emscripten). Included by the top-level
# CMakeLists.txt instead of the host's find_package calls.
#
# emcc must never see -I/usr/include (the host's libc headers would shadow
# its own), so the header-only libraries are reached through a folder of
# links in the build tree that holds nothing else.

set(TD_HOST_INCLUDE_DIR "/usr/include" CACHE PATH "Where the host keeps glm, nlohmann and stb")
set(TD_WEB_INCLUDE_DIR "${CMAKE_BINARY_DIR}/web_include")
file(MAKE_DIRECTORY "${TD_WEB_INCLUDE_DIR}")
foreach(lib glm nlohmann stb)
  if(NOT IS_DIRECTORY "${TD_HOST_INCLUDE_DIR}/${lib}")
    message(FATAL_ERROR "${TD_HOST_INCLUDE_DIR}/${lib} is missing (install libglm-dev, nlohmann-json3-dev, libstb-dev)")
  endif()
  file(CREATE_LINK "${TD_HOST_INCLUDE_DIR}/${lib}" "${TD_WEB_INCLUDE_DIR}/${lib}" SYMBOLIC)
endforeach()

# The same target names the host packages export, so target files need no
# special case for the web.
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE "${TD_WEB_INCLUDE_DIR}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${TD_WEB_INCLUDE_DIR}")
# stb has no package target: include it as <stb/stb_xxx.h> and link td_stb.
add_library(td_stb INTERFACE)
target_include_directories(td_stb SYSTEM INTERFACE "${TD_WEB_INCLUDE_DIR}")

# The engine reports errors by throwing and catches them at every callback
# boundary, so exception catching must be on (emscripten turns it off by
# default). WebAssembly's own exceptions, not emscripten's JS emulation: that
# routes every call that may throw through a JS trampoline, a large share of
# the frame. Browsers run them since 2021 (Chrome 95, Firefox 100, Safari
# 15.2), as does node from 17. Clang 14 with emscripten's libc++ uses the
# coroutines TS header (see src/platform/coroutine_compat.h), which it flags
# as deprecated.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)
