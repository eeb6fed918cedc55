# td_desktop: the game in an SDL2 window (GL ES 3), with SDL audio and the
# SQLite save. Needs libsdl2-dev and an ES 3 capable libGLESv2.
include(${CMAKE_CURRENT_LIST_DIR}/render.cmake)
if(NOT EMSCRIPTEN AND TARGET td_render)
  find_package(SDL2 QUIET)
  if(SDL2_FOUND)
    # The desktop backend is its folder: window, input, audio.
    file(GLOB TD_DESKTOP_BACKEND_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/backends/desktop/*.cpp)
    add_executable(td_desktop
      ${CMAKE_SOURCE_DIR}/src/app/desktop_main.cpp
      ${CMAKE_SOURCE_DIR}/src/app/desktop_game.cpp
      ${TD_DESKTOP_BACKEND_SOURCES})
    target_link_libraries(td_desktop PRIVATE td_render td_automation SDL2::SDL2 td_stb)
    if(TD_BUILD_TESTS)
      # Under Xvfb: the window opens, draws the first scene and quits cleanly.
      find_program(TD_XVFB_RUN xvfb-run)
      if(TD_XVFB_RUN)
        file(MAKE_DIRECTORY ${CMAKE_SOURCE_DIR}/artifacts)
        add_test(NAME desktop.title_screenshot
                 COMMAND ${TD_XVFB_RUN} -a -s "-screen 0 1280x1024x24"
                         $<TARGET_FILE:td_desktop> --content ${CMAKE_SOURCE_DIR}/content
                         --data-dir ${CMAKE_BINARY_DIR}/desktop_test_data --no-audio
                         --screenshot ${CMAKE_SOURCE_DIR}/artifacts/desktop_title.png --frames 240
                         --expect-picture)
        # The X server and GL driver libraries leak at exit on their own;
        # leak reports there would drown the sanitizer run in noise.
        set_tests_properties(desktop.title_screenshot PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
      endif()
    endif()
  endif()
endif()
