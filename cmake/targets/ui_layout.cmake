# The UI layout suite measures its labels with the game's own font.
include(${CMAKE_CURRENT_LIST_DIR}/render.cmake)
if(TARGET test_ui AND TARGET td_render_core)
  target_link_libraries(test_ui PRIVATE td_render_core)
endif()
