# The browser game: td.js + td.wasm + td.data (the content) and the page
# around them (web/), all in ${CMAKE_BINARY_DIR}/site, the folder to serve.
include(${CMAKE_CURRENT_LIST_DIR}/render.cmake)
if(EMSCRIPTEN)
  set(TD_SITE_DIR ${CMAKE_BINARY_DIR}/site)
  # The browser backend is its folder: canvas, input, audio, localStorage store.
  file(GLOB TD_WEB_BACKEND_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/backends/web/*.cpp)
  add_executable(td ${CMAKE_SOURCE_DIR}/src/app/web_main.cpp ${CMAKE_SOURCE_DIR}/src/app/web_game.cpp
                    ${TD_WEB_BACKEND_SOURCES})
  target_link_libraries(td PRIVATE td_render td_automation)
  set_target_properties(td PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TD_SITE_DIR} SUFFIX ".js")
  file(GLOB TD_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*.json)
  set_property(TARGET td APPEND PROPERTY LINK_DEPENDS ${TD_CONTENT_FILES})
  target_link_options(td PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sENVIRONMENT=web
    -sEXPORTED_FUNCTIONS=_main,_td_command,_td_locate,_td_stress
    -sEXPORTED_RUNTIME_METHODS=ccall
    -sINITIAL_MEMORY=33554432
    "--preload-file=${CMAKE_SOURCE_DIR}/content@/content")

  # The page, its manifest, service worker and icons.
  file(GLOB TD_WEB_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
  add_custom_target(td_site ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/web ${TD_SITE_DIR}
    DEPENDS td
    SOURCES ${TD_WEB_FILES}
    COMMENT "Copying the page into ${TD_SITE_DIR}")
endif()
