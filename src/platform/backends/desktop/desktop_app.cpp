/*
 * Runs the game in an SDL window from startup to exit code. Run opens the window, builds the
 * engine from the game content (or a bare one for the render demo), then connects audio, renderer
 * and first scene, and loops over events, a tick and a buffer swap. Window events become pointer
 * calls on the engine's input, scaled with the sizes UpdateScreen last stored. In screenshot mode
 * the same loop steps by a fixed time and ends by reading the frame back.
 */
#include "platform/backends/desktop/desktop_app.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "app/game_host.h"
#include "platform/backends/desktop/sdl_audio_system.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render/gl.h"
#include "platform/render/render_demo_scene.h"
#include "platform/render/renderer.h"
#include "platform/screen.h"
#include "platform/backends/native/sqlite_store.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#include <stb/stb_image_write.h>

namespace {
// The models of the loaded content, or read on their own when the content
// loader does not keep them.
nlohmann::json ModelsDocument(const nlohmann::json& content, const std::string& dir) {
  if (content.is_object() && content.contains("models")) return content["models"];
  std::ifstream in(dir + "/models.json");
  // Parsing with exceptions off turns a missing or malformed file into a discarded value, so both
  // cases end in the branch below.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) {
    Log::Error(dir + "/models.json could not be read; every model is drawn as the placeholder");
    return nlohmann::json::object();
  }
  return doc;
}
}  // namespace

DesktopApp::DesktopApp(Options options) : options_(std::move(options)) {}

// The renderer goes first because its GL objects need the context, and the context goes before its
// window. Members left null by a failed start are skipped.
DesktopApp::~DesktopApp() {
  renderer_.reset();
  host_.reset();
  bareEngine_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

std::string DesktopApp::DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An empty XDG_DATA_HOME counts as unset. Without HOME either, the folder becomes
  // ./.local/share/tower-defence under the working directory.
  std::string base = xdg && *xdg ? xdg : std::string(std::getenv("HOME") ? std::getenv("HOME") : ".") + "/.local/share";
  return base + "/tower-defence";
}

bool DesktopApp::OpenWindow() {
  // EGL gives an ES context on every X server, Xvfb included.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("SDL could not start: ") + SDL_GetError());
    return false;
  }
  // SDL reads these attributes when it creates the window and context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  window_ = SDL_CreateWindow("Tower Defence", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::Error(std::string("The window could not be opened: ") + SDL_GetError());
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Log::Error(std::string("No OpenGL ES 3 context: ") + SDL_GetError());
    return false;
  }
  // Waiting for the display would only slow down a screenshot run, whose time step doesn't depend
  // on the clock.
  SDL_GL_SetSwapInterval(options_.screenshot.empty() ? 1 : 0);
  return true;
}

// Refreshes everything that depends on the window's size. It runs once before the renderer is made
// and again on each size change, so pointer positions and drawing use the same numbers.
void DesktopApp::UpdateScreen() {
  int w = 0, h = 0, ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  SDL_GetWindowSize(window_, &ww, &wh);
  drawableWidth_ = w, drawableHeight_ = h;
  // Drawable pixels per window unit: a 540 unit wide window with a 1080 pixel drawable gives 2. A
  // window reporting no width falls back to 1 instead of dividing by zero.
  pixelRatio_ = ww > 0 ? static_cast<float>(w) / ww : 1.0f;
  Screen::SetSize(w, h);
  Screen::SetSafeArea({});
}

void DesktopApp::HandleEvent(const SDL_Event& e) {
  Input& input = engine_->GetInput();
  // Mouse positions arrive in window units, so they are scaled to drawable pixels before the
  // canvas conversion.
  auto canvas = [&](float x, float y) { return Screen::DeviceToCanvas({x * pixelRatio_, y * pixelRatio_}); };
  // SDL gives finger positions as fractions of the window: 0.5 across a 1080 pixel drawable is
  // pixel 540.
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
      // Motion without a held button is dropped, so hovering never reaches the input.
      if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) input.Move(canvas(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      // A release counts only after a press seen here, which keeps Down and Up paired for the
      // mouse.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        input.Up(canvas(e.button.x, e.button.y));
      }
      break;
    case SDL_FINGERDOWN:
      // Finger ids are shifted up by one, the same way for down, move and up, so that the three
      // calls agree on the pointer.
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

// Reads the back buffer, so it has to run after the frame is drawn and before the swap, when the
// buffer's contents become undefined. With expectPicture the file is still written for a blank
// frame, but the result is false.
bool DesktopApp::SaveScreenshot(const std::string& path) {
  std::vector<unsigned char> pixels(static_cast<size_t>(drawableWidth_) * drawableHeight_ * 4);
  // Rows are packed without padding, matching the buffer's size and the stride passed to the PNG
  // writer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, drawableWidth_, drawableHeight_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows start at the bottom; PNG rows at the top.
  stbi_flip_vertically_on_write(1);
  bool ok = stbi_write_png(path.c_str(), drawableWidth_, drawableHeight_, 4, pixels.data(), drawableWidth_ * 4) != 0;
  if (!ok) Log::Error("Could not write the screenshot " + path);
  if (ok && options_.expectPicture) {
    int colours = DistinctColours(pixels, 64);
    if (colours < 64) {
      Log::Error("The screenshot is blank: only " + std::to_string(colours) + " colours");
      return false;
    }
  }
  return ok;
}

// Looks at one pixel in seven and ignores alpha. The search through the colours seen so far is
// linear, which stays cheap because the loop ends once cap colours are found.
int DesktopApp::DistinctColours(const std::vector<unsigned char>& rgba, int cap) {
  std::vector<uint32_t> seen;
  for (size_t i = 0; i + 3 < rgba.size() && static_cast<int>(seen.size()) < cap; i += 4 * 7) {
    uint32_t c = rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16;
    if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
  }
  return static_cast<int>(seen.size());
}

// Returns 0 after a normal end, 1 when startup fails and 3 when the screenshot could not be
// written or was blank.
int DesktopApp::Run() {
  Log::SetEcho(true);
  if (!OpenWindow()) return 1;
  std::string dataDir = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
  try {
    host_ = std::make_unique<GameHost>(GameHost::Options{options_.contentDir, options_.seed ? options_.seed : GameHost::FreshSeed()}, SqliteStore::OpenInFolder(dataDir));
  } catch (const std::exception& e) {
    Log::Error(e.what());
    // The renderer's own demo needs none of the game's content.
    if (options_.scene != "RenderDemo") return 1;
    bareEngine_ = std::make_unique<Engine>(EngineOptions{}, SqliteStore::OpenInFolder(dataDir));
  }
  // Exactly one of the two engines exists from here on; the rest of the method uses whichever it
  // is.
  engine_ = host_ ? &host_->GetEngine() : bareEngine_.get();
  Engine& engine = *engine_;
  const nlohmann::json content = host_ ? host_->Content() : nlohmann::json::object();
  if (!options_.noAudio) engine.SetAudio(SdlAudioSystem::Open(content));
  RegisterRenderDemoScene(engine);
  UpdateScreen();
  renderer_ = std::make_unique<Renderer>();
  nlohmann::json renderContent = content;
  // The models are added to a copy, so the host's own content stays as it was loaded.
  if (!renderContent.contains("models")) renderContent["models"] = ModelsDocument(content, options_.contentDir);
  if (!renderer_->Init(renderContent)) return 1;
  // The sizes are read at each call, so a resize takes effect on the next render without setting
  // the hook again.
  engine.onRender = [this, &engine] { renderer_->Render(engine.GetScene(), drawableWidth_, drawableHeight_); };

  // host_ is set whenever the scene name is empty, because the bare engine is only built when the
  // name is RenderDemo.
  std::string scene = options_.scene.empty() ? host_->FirstScene() : options_.scene;
  if (!engine.HasScene(scene)) {
    Log::Error("No scene named \"" + scene + "\"");
    return 1;
  }
  engine.LoadSceneNow(scene);
  auto last = std::chrono::steady_clock::now();
  for (int frame = 1; !quit_ && !engine.QuitRequested(); ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    auto now = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    // Screenshots run on the fixed frame so they show the same moment every time.
    if (!options_.screenshot.empty()) dt = engine.FixedFrameSeconds();
    // Long stalls are cut short: after a 2 second freeze the game moves on by 0.1 seconds rather
    // than leaping ahead.
    engine.Tick(std::min(dt, 0.1));
    // With a screenshot path and frames left at 0 the very first frame qualifies, since the count
    // starts at 1.
    if (!options_.screenshot.empty() && frame >= options_.frames) {
      bool ok = SaveScreenshot(options_.screenshot);
      return ok ? 0 : 3;
    }
    SDL_GL_SwapWindow(window_);
    // Without a screenshot, a positive frame count simply ends the run after that many frames.
    if (options_.frames > 0 && frame >= options_.frames) break;
  }
  return 0;
}
