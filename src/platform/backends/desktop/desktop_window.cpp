/*
 * Hosts an engine in an SDL window without knowing which game it runs. Open has to succeed before
 * anything else is used, because it creates the context and the renderer. Run then borrows the
 * caller's engine, routes pointer events into its input, and lets the pacer or a fixed step decide
 * when the caller's tick runs. Drawing happens through the engine's render hook, and the result is
 * swapped to the screen after the tick returns true.
 */
#include "platform/backends/desktop/desktop_window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render/gl.h"
#include "platform/render/renderer.h"
#include "platform/screen.h"
#include "platform/time.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#include <stb/stb_image_write.h>

DesktopWindow::DesktopWindow() = default;

// The renderer is released while its GL context still exists, and the context before the window it
// belongs to. Open can fail at any stage, so each handle is checked.
DesktopWindow::~DesktopWindow() {
  renderer_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool DesktopWindow::Open(const std::string& title, int width, int height, bool vsync) {
  // EGL gives an ES context on every X server, Xvfb included.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("SDL could not start: ") + SDL_GetError());
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  // Together with the profile above this asks for OpenGL ES 3.0; the attributes only affect
  // windows and contexts created afterwards.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::Error(std::string("The window could not be opened: ") + SDL_GetError());
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Log::Error(std::string("No OpenGL ES 3 context: ") + SDL_GetError());
    return false;
  }
  SDL_GL_SetSwapInterval(vsync ? 1 : 0);
  // The screen size is known and the new context is current by the time the renderer is built.
  UpdateScreen();
  renderer_ = std::make_unique<Renderer>();
  return true;
}

void DesktopWindow::UpdateScreen() {
  int w = 0, h = 0, ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  SDL_GetWindowSize(window_, &ww, &wh);
  drawableWidth_ = w, drawableHeight_ = h;
  // Turns window units into drawable pixels: 1620 pixels over 1080 units gives 1.5. A zero width
  // gives 1.
  pixelRatio_ = ww > 0 ? static_cast<float>(w) / ww : 1.0f;
  Screen::SetSize(w, h);
  Screen::SetSafeArea({});
}

// Needs engine_, which Run sets before it polls the first event.
void DesktopWindow::HandleEvent(const SDL_Event& e) {
  Input& input = engine_->GetInput();
  auto canvas = [&](float x, float y) { return Screen::DeviceToCanvas({x * pixelRatio_, y * pixelRatio_}); };
  // Finger positions run from 0 to 1 across the window, so they scale by the drawable size and not
  // by the pixel ratio.
  auto fingerCanvas = [&](float nx, float ny) {
    return Screen::DeviceToCanvas({nx * drawableWidth_, ny * drawableHeight_});
  };
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreen();
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_ESCAPE) quit_ = true;
      break;
    // Touch screens send both finger and synthesised mouse events; the
    // fingers are the real ones.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        mouseDown_ = true;
        input.Down(canvas(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      // Mouse movement is passed on only while the left button is held, like a finger that touches
      // the screen.
      if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) input.Move(canvas(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        input.Up(canvas(e.button.x, e.button.y));
      }
      break;
    case SDL_FINGERDOWN:
      input.Down(fingerCanvas(e.tfinger.x, e.tfinger.y), static_cast<int>(e.tfinger.fingerId) + 1);
      break;
    case SDL_FINGERMOTION:
      input.Move(fingerCanvas(e.tfinger.x, e.tfinger.y), static_cast<int>(e.tfinger.fingerId) + 1);
      break;
    case SDL_FINGERUP:
      input.Up(fingerCanvas(e.tfinger.x, e.tfinger.y), static_cast<int>(e.tfinger.fingerId) + 1);
      break;
    default: break;
  }
}

// Call it from inside the tick, after the scene is drawn: the pixels come from the back buffer,
// which is undefined once Run has swapped it.
bool DesktopWindow::SaveScreenshot(const std::string& path, bool expectPicture) {
  std::vector<unsigned char> pixels(static_cast<size_t>(drawableWidth_) * drawableHeight_ * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, drawableWidth_, drawableHeight_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows start at the bottom; PNG rows at the top.
  stbi_flip_vertically_on_write(1);
  bool ok = stbi_write_png(path.c_str(), drawableWidth_, drawableHeight_, 4, pixels.data(), drawableWidth_ * 4) != 0;
  if (!ok) Log::Error("Could not write the screenshot " + path);
  if (ok && expectPicture) {
    int colours = DistinctColours(pixels, 64);
    // The count stops at 64, so reaching the cap means enough variety and anything lower counts as
    // blank.
    if (colours < 64) {
      Log::Error("The screenshot is blank: only " + std::to_string(colours) + " colours");
      return false;
    }
  }
  return ok;
}

int DesktopWindow::DistinctColours(const std::vector<unsigned char>& rgba, int cap) {
  std::vector<uint32_t> seen;
  // Steps 28 bytes, or seven pixels, at a time: a 540 by 960 frame needs about 74,000 samples
  // instead of 518,400.
  for (size_t i = 0; i + 3 < rgba.size() && static_cast<int>(seen.size()) < cap; i += 4 * 7) {
    // Packs red, green and blue into one number and leaves alpha out, so pixels differing only in
    // alpha count as one colour.
    uint32_t c = rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16;
    if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
  }
  return static_cast<int>(seen.size());
}

void DesktopWindow::Run(Engine& engine, const Tick& tick) {
  engine_ = &engine;
  // The hook holds a pointer to this window, so the engine must not render once the window is
  // destroyed.
  engine.onRender = [this] { renderer_->Render(engine_->GetScene(), drawableWidth_, drawableHeight_); };
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  auto now = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  // Pacer times are seconds since start, so time spent loading before the loop isn't counted as
  // frames due.
  pacer_.Reset(now());
  while (!quit_ && !engine.QuitRequested()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    // A fixed step bypasses the pacer, and every pass through the loop then ticks.
    double step = fixedStep_ > 0 ? fixedStep_ : pacer_.Advance(now(), Time::TargetFrameRate());
    if (step <= 0) {
      // Not due yet: sleep instead of spinning, and come back for events.
      double wait = pacer_.SecondsUntilDue(now(), Time::TargetFrameRate());
      // The wait is held between 1 and 10 ms: 4 ms is slept as it is, while 30 ms becomes 10 so
      // that events are still polled often.
      SDL_Delay(static_cast<uint32_t>(std::clamp(wait * 1000.0, 1.0, 10.0)));
      continue;
    }
    // Stopping here skips the swap, so the last frame stays in the back buffer and is never shown.
    if (!tick(step)) break;
    SDL_GL_SwapWindow(window_);
  }
}
