/*
 * Runs the game inside a browser page. Start creates the WebGL2 context, the game host with its
 * localStorage save, audio, renderer and input callbacks, then hands Frame to the browser's
 * animation loop and returns. From then on the browser drives everything: Frame paces the engine's
 * ticks, and touch and mouse callbacks feed its Input in canvas coordinates. Locate, Stress and
 * Command take a line of text and answer with text, using JSON for their errors; they depend on
 * the host or automation that Start sets up, or on a run in progress.
 */
#ifdef __EMSCRIPTEN__
#include "platform/backends/web/web_app.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <emscripten/html5.h>

#include "app/automation.h"
#include "app/game_host.h"
#include "board/build_manager.h"
#include "core/game_manager.h"
#include "platform/backends/web/web_audio_system.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/backends/web/local_storage_store.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/render/gl.h"
#include "platform/render/renderer.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "waves/wave_spawner.h"

namespace {
// "?seed=N" in the page address pins the random stream (browser tests);
// players get a fresh one every visit.
EM_JS(unsigned, td_page_seed, (), {
  const match = /[?&]seed=(\d+)/.exec(window.location.search);
  return match ? (parseInt(match[1], 10) >>> 0) : 0;
});

// Zero stands for "no seed given", so "?seed=0" also gets a fresh one. The script keeps the low 32
// bits of larger numbers.
uint32_t PageSeed() {
  uint32_t seed = td_page_seed();
  return seed ? seed : GameHost::FreshSeed();
}

constexpr const char* kCanvas = "#canvas";

// clang-format off
// The CSS safe-area insets (notches, home bar), in CSS pixels.
EM_JS(void, td_safe_area, (float* out), {
  let probe = document.getElementById('td-safe-area');
  if (!probe) {
    // env() insets can't be read from script directly, so a hidden element takes them as padding
    // and its computed style is read. It is made once and found by id on later calls.
    probe = document.createElement('div');
    probe.id = 'td-safe-area';
    // The shorthand's order is top, right, bottom, left, but the array filled below is left,
    // right, top, bottom, the order in which UpdateCanvasSize passes the values on.
    probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
      'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
    document.body.appendChild(probe);
  }
  const s = getComputedStyle(probe);
  const v = [s.paddingLeft, s.paddingRight, s.paddingTop, s.paddingBottom].map(x => parseFloat(x) || 0);
  for (let i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = v[i];
});

// Frame timing for the page and the benchmark: the first drawn frame of each
// scene, and the work time of the recent frames.
EM_JS(void, td_frame_done, (const char* scene, double workMs, double frameMs), {
  const stats = window.tdStats || (window.tdStats = { scenes: {}, work: [], frames: [] });
  const name = UTF8ToString(scene);
  if (!(name in stats.scenes)) stats.scenes[name] = performance.now();
  stats.work.push(workMs);
  stats.frames.push(frameMs);
  if (stats.work.length > 600) { stats.work.shift(); stats.frames.shift(); }
  if (window.tdOnFrame) window.tdOnFrame(name);
});
// clang-format on

glm::vec2 CssToCanvas(double x, double y) {
  // Browser events come in CSS pixels while Screen works from device pixels: at a ratio of 3, the
  // point (100, 50) becomes (300, 150) before the canvas conversion.
  double ratio = emscripten_get_device_pixel_ratio();
  return Screen::DeviceToCanvas({static_cast<float>(x * ratio), static_cast<float>(y * ratio)});
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
  Input& input = static_cast<Engine*>(data)->GetInput();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list also holds fingers that are down but had no part in this event; handling them would
    // repeat their presses or moves.
    if (!t.isChanged) continue;
    glm::vec2 p = CssToCanvas(t.targetX, t.targetY);
    // Browser identifiers can start at 0; the shift makes that finger id 1.
    int id = static_cast<int>(t.identifier) + 1;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) input.Down(p, id);
    else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) input.Move(p, id);
    else input.Up(p, id);
  }
  return EM_TRUE;  // no scrolling, no zooming, no synthesised mouse events
}

// True from a left press on the canvas until its release. Moves and releases are heard on the
// whole window, so this is what filters out those that belong to no press on the game.
bool g_mouseDown = false;

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
  Input& input = static_cast<Engine*>(data)->GetInput();
  if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  glm::vec2 p = CssToCanvas(e->targetX, e->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    g_mouseDown = true;
    input.Down(p);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    if (g_mouseDown) input.Move(p);
  } else if (g_mouseDown) {
    g_mouseDown = false;
    input.Up(p);
  }
  return EM_TRUE;
}

// Registered with the WebApp as its data, unlike the touch and mouse callbacks, which get the
// Engine; the casts must match what RegisterInput passes.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
  if (e->hidden) static_cast<WebApp*>(self)->OnHidden();
  return EM_FALSE;
}

}  // namespace

WebApp& WebApp::Instance() {
  // Lives for the page: the browser calls into it after main returns.
  static WebApp* app = new WebApp();
  return *app;
}

// Called on each tick because the element's size and the pixel ratio can change at any time,
// through rotation or zoom. A 390 x 844 element at ratio 3 gives a 1170 x 2532 drawing buffer.
void WebApp::UpdateCanvasSize() {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  double ratio = emscripten_get_device_pixel_ratio();
  // A collapsed element measures 0, so the size is held to at least one pixel.
  int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
  int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
  float css[4];
  td_safe_area(css);
  Screen::SetSafeArea({css[0] * float(ratio), css[1] * float(ratio), css[2] * float(ratio), css[3] * float(ratio)});
  // Setting a canvas's size clears it even when the numbers are the same, so unchanged sizes stop
  // here. The safe area is passed on before this, as it can change on its own.
  if (w == width_ && h == height_) return;
  width_ = w, height_ = h;
  emscripten_set_canvas_element_size(kCanvas, w, h);
  Screen::SetSize(w, h);
}

// Needs host_, and hands out a raw pointer to its engine, so the host must live as long as the
// callbacks stay registered.
void WebApp::RegisterInput() {
  Engine* engine = &host_->GetEngine();
  emscripten_set_touchstart_callback(kCanvas, engine, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, engine, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, engine, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, engine, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, engine, EM_TRUE, OnMouse);
  // Moves and releases outside the canvas still belong to the press.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, engine, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, engine, EM_TRUE, OnMouse);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
}

// The order matters: the GL context is made current before the renderer is initialised, the canvas
// is sized before the first scene loads, and the loop starts last. A false return means the loop
// was not started.
bool WebApp::Start(const std::string& contentDir) {
  Log::SetEcho(true);
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;  // the page must not show through the game
  attrs.antialias = EM_TRUE;
  attrs.depth = EM_TRUE;
  attrs.premultipliedAlpha = EM_FALSE;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attrs);
  // Emscripten reports a failed creation as zero or a negative code.
  if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    Log::Error("This browser offers no WebGL2");
    return false;
  }
  try {
    host_ = std::make_unique<GameHost>(GameHost::Options{contentDir, PageSeed()}, std::make_unique<LocalStorageStore>());
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return false;
  }
  Engine& engine = host_->GetEngine();
  engine.SetAudio(WebAudioSystem::Open(host_->Content()));
  automation_ = std::make_unique<Automation>(engine);
  UpdateCanvasSize();
  renderer_ = std::make_unique<Renderer>();
  if (!renderer_->Init(host_->Content())) return false;
  // The size is read from the members at each call, so a resize reaches the next render without
  // setting this again.
  engine.onRender = [this, &engine] { renderer_->Render(engine.GetScene(), width_, height_); };
  RegisterInput();
  engine.LoadSceneNow(host_->FirstScene());
  // Taken after the scene has loaded, so loading time doesn't count towards the first frame.
  lastFrame_ = emscripten_get_now();
  uncapped_ = EM_ASM_INT({ return new URLSearchParams(location.search).has('uncapped') ? 1 : 0; }) != 0;
  // A rate of 0 ties the loop to requestAnimationFrame, and EM_FALSE makes this call return rather
  // than simulate an endless loop.
  emscripten_set_main_loop_arg(&WebApp::FrameThunk, this, 0, EM_FALSE);
  return true;
}

void WebApp::FrameThunk(void* self) { static_cast<WebApp*>(self)->Frame(); }

void WebApp::Frame() {
  double now = emscripten_get_now();
  double elapsed = (now - lastFrame_) / 1000.0;
  lastFrame_ = now;
  sinceTick_ += elapsed;
  // The display runs at 60 Hz or more; the game asks for its own rate (30),
  // unless the page asked for every display frame (?uncapped, benchmarks).
  int target = std::max(1, Time::TargetFrameRate());
  // The 4 ms of slack absorbs display jitter. At a target of 30 on a 60 Hz display, 16.7 ms is
  // skipped and about 33.3 ms ticks, even if it arrives slightly early; without the slack an early
  // frame would wait for a third refresh.
  if (!uncapped_ && sinceTick_ + 0.004 < 1.0 / target) return;
  // After a long gap, such as a tab in the background for 5 seconds, the game advances by 0.1 s at
  // most. The rest is dropped, since sinceTick_ restarts from zero.
  double dt = std::min(sinceTick_, 0.1);
  sinceTick_ = 0;
  UpdateCanvasSize();
  Engine& engine = host_->GetEngine();
  engine.Tick(dt);
  // Measured from the start of this callback, so it includes the canvas update as well as the
  // tick.
  double work = emscripten_get_now() - now;
  td_frame_done(engine.ActiveSceneName().c_str(), work, dt * 1000.0);
}

void WebApp::OnHidden() {
  // A run in play pauses the way the pause button does, so the player comes
  // back to the pause panel instead of a run that went on without them.
  GameManager* gm = GameManager::Inst.Get();
  // Acts only on a run that has started, isn't over and isn't already paused, so hiding the page
  // twice doesn't press the button again.
  if (!automation_ || !gm || !gm->gameStart || gm->gameOver || gm->gamePaused) return;
  automation_->Execute("press pauseBtn");
}

// Answers where something is on the canvas element in CSS pixels, the unit of browser pointer
// events, by undoing the steps of CssToCanvas.
std::string WebApp::Locate(const std::string& what) {
  if (!host_) return R"({"error":"the game is not running"})";
  std::istringstream in(what);
  std::string kind;
  in >> kind;
  glm::vec2 canvas;
  if (kind == "cell") {
    float x = 0, z = 0;
    Camera* camera = Camera::Main();
    if (!(in >> x >> z) || !camera) return R"({"error":"usage: cell X Z, with a camera in the scene"})";
    // The cell's X and Z are taken as world coordinates on the plane y = 0.
    canvas = glm::vec2(camera->WorldToScreenPoint({x, 0, z}));
  } else if (kind == "ui") {
    std::string name;
    // Takes the rest of the line, so element names may contain spaces.
    std::getline(in >> std::ws, name);
    SceneObject* o = host_->GetEngine().GetScene().Find(name);
    RectTransform* rt = o ? o->GetComponent<RectTransform>() : nullptr;
    if (!rt) return nlohmann::json{{"error", "no UI element named \"" + name + "\""}}.dump();
    canvas = rt->CanvasRect().Center();
  } else {
    return R"({"error":"usage: cell X Z | ui NAME"})";
  }
  glm::vec2 device = Screen::CanvasToDevice(canvas);
  double ratio = emscripten_get_device_pixel_ratio();
  return nlohmann::json{{"x", device.x / ratio}, {"y", device.y / ratio}}.dump();
}

// Fills a started run with up to `arm` road tiles in each of four directions and up to `turrets`
// turrets beside them. Tiles outside the map or already in use are skipped, so the returned counts
// can be lower than asked.
std::string WebApp::Stress(const std::string& args) {
  BuildManager* bm = BuildManager::Inst;
  WaveSpawner* ws = WaveSpawner::Inst;
  GameManager* gm = GameManager::Inst.Get();
  std::istringstream in(args);
  int arm = 0, turrets = 0;
  if (!(in >> arm >> turrets) || arm < 1 || turrets < 0) return R"({"error":"usage: ARM TURRETS"})";
  if (!bm || !ws || !gm || !gm->gameStart) return R"({"error":"start a run first"})";
  const int c = bm->mapSize / 2;
  // Road r leaves the start tile towards +Z, -Z, -X, +X.
  const glm::ivec2 dirs[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  // Leaves out the outermost ring: with a mapSize of 11, coordinates 1 to 9 pass.
  auto inside = [&](int x, int z) { return x > 0 && z > 0 && x < bm->mapSize - 1 && z < bm->mapSize - 1; };
  auto place = [&](int x, int z, int index, int type, int roadNum) {
    if (!bm->haveGround[x][z]) bm->MakeStartGround(x, z);
    // MakeRoad is given positions relative to wsPosX and wsPosZ, while the grids here are indexed
    // from the map's corner.
    bm->MakeRoad(index, type, x - bm->wsPosX, z - bm->wsPosZ, roadNum, true);
  };
  int roads = 0, placed = 0;
  for (int r = 0; r < 4 && r < ws->GetWayPointsCount(); ++r) {
    for (int k = 1; k <= arm; ++k) {
      int x = c + dirs[r].x * k, z = c + dirs[r].y * k;
      if (!inside(x, z)) continue;
      if (bm->isRoad[x][z]) continue;
      place(x, z, dirs[r].x == 0 ? 1 : 2, 0, r + 1);
      ++roads;
    }
    ws->SetWayPoints(r);
  }
  // Starts after the roads are laid, so no turret takes a tile a road still needs. Going by
  // distance first spreads a small number over the roads near the centre.
  for (int k = 1; k <= arm && placed < turrets; ++k) {
    for (int r = 0; r < 4 && placed < turrets; ++r) {
      for (int side : {1, -1}) {
        // Swapping the direction's components steps sideways off the road: for {0, 1} and k = 2
        // the two spots are (c + 1, c + 2) and (c - 1, c + 2).
        int x = c + dirs[r].x * k + dirs[r].y * side, z = c + dirs[r].y * k + dirs[r].x * side;
        if (placed >= turrets || !inside(x, z) || bm->isRoad[x][z] || bm->isTowel[x][z]) continue;
        // The turret index cycles through the available kinds: with three of them it runs 0, 1, 2,
        // 0.
        place(x, z, placed % static_cast<int>(bm->towels.size()), 1, 0);
        ++placed;
      }
    }
  }
  return nlohmann::json{{"roads", roads}, {"turrets", placed}}.dump();
}

// A failed command comes back as a JSON object with "error"; a successful one returns the
// automation's output unchanged.
std::string WebApp::Command(const std::string& line) {
  if (!automation_) return R"({"error":"the game is not running"})";
  Automation::Result r = automation_->Execute(line);
  if (!r.ok) return nlohmann::json{{"error", r.error}}.dump();
  return r.output;
}
#endif
