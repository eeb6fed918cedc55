include_guard(GLOBAL)
# The GL ES 3 / WebGL2 renderer shared by the web and desktop apps.
#   td_render_core: models, shapes, font, text layout, sprites, icon painting and the
#                   sound synthesiser both backends play (no GL; unit tested)
#   td_render:      the GL passes on top of it
set(TD_RENDER_DIR ${CMAKE_SOURCE_DIR}/src/platform/render)
set(TD_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "The UI font, embedded at build time")
set(TD_FONT_CPP ${CMAKE_BINARY_DIR}/generated/embedded_font.cpp)
add_custom_command(
  OUTPUT ${TD_FONT_CPP}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${TD_FONT_FILE} -DOUTPUT=${TD_FONT_CPP} -DSYMBOL=kEmbeddedFont
          -P ${CMAKE_SOURCE_DIR}/cmake/embed_file.cmake
  DEPENDS ${TD_FONT_FILE} ${CMAKE_SOURCE_DIR}/cmake/embed_file.cmake
  COMMENT "Embedding the UI font")

add_library(td_render_core STATIC
  ${TD_RENDER_DIR}/model_data.cpp
  ${TD_RENDER_DIR}/shape_builder.cpp
  ${TD_RENDER_DIR}/model_library.cpp
  ${TD_RENDER_DIR}/font_atlas.cpp
  ${TD_RENDER_DIR}/text_layout.cpp
  ${TD_RENDER_DIR}/text_layout_cache.cpp
  ${TD_RENDER_DIR}/instance_rooms.cpp
  ${TD_RENDER_DIR}/icon_painter.cpp
  ${TD_RENDER_DIR}/sprite_library.cpp
  ${TD_RENDER_DIR}/icon_drawing.cpp
  ${TD_RENDER_DIR}/sprite_sheet.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/backends/sound_synth.cpp
  ${TD_FONT_CPP})
target_link_libraries(td_render_core PUBLIC td_platform td_stb)
# The scene builds the game's sprite sheet for the renderer.
target_link_libraries(td_game PUBLIC td_render_core)
if(TARGET test_render)
  target_link_libraries(test_render PRIVATE td_render_core)
endif()

if(EMSCRIPTEN)
  set(TD_GL_LIBS "")
else()
  find_library(TD_GLES_LIBRARY GLESv2)
  set(TD_GL_LIBS ${TD_GLES_LIBRARY})
endif()
if(EMSCRIPTEN OR TD_GLES_LIBRARY)
  add_library(td_render STATIC
    ${TD_RENDER_DIR}/shader_program.cpp
    ${TD_RENDER_DIR}/sprite_atlas.cpp
    ${TD_RENDER_DIR}/gpu_model.cpp
    ${TD_RENDER_DIR}/instance_arena.cpp
    ${TD_RENDER_DIR}/draw_list.cpp
    ${TD_RENDER_DIR}/world_renderer.cpp
    ${TD_RENDER_DIR}/ui_renderer.cpp
    ${TD_RENDER_DIR}/renderer.cpp)
  target_link_libraries(td_render PUBLIC td_render_core ${TD_GL_LIBS})
endif()
