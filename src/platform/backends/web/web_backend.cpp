#include "platform/backends/web/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render/renderer.h"
#include "platform/screen.h"
#include "platform/time.h"

namespace {
constexpr const char* kCanvas = "#canvas";
// How often the sizes are read again without a change reported.
constexpr double kSizeRecheckMs = 1000;

// clang-format off
// The page address's "seed=N". The pattern avoids backslashes: EM_JS code
// becomes a C string, where "\d" would lose its backslash.
EM_JS(unsigned, td_page_seed, (), {
  const match = /[?&]seed=([0-9]+)/.exec(window.location.search);
  return match ? (parseInt(match[1], 10) >>> 0) : 0;
});

// The CSS safe-area insets (notches, home bar), in CSS pixels.
EM_JS(void, td_safe_area, (float* out), {
  let probe = document.getElementById('td-safe-area');
  if (!probe) {
    probe = document.createElement('div');
    probe.id = 'td-safe-area';
    probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
      'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
    document.body.appendChild(probe);
  }
  const s = getComputedStyle(probe);
  const v = [s.paddingLeft, s.paddingRight, s.paddingTop, s.paddingBottom].map(x => parseFloat(x) || 0);
  for (let i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = v[i];
});

// Sets *changed to 1 whenever the window is resized or turned, the canvas's
// box changes or the device pixel ratio does (zoom, another screen).
EM_JS(void, td_watch_size, (int* changed), {
  const mark = () => { HEAP32[changed >> 2] = 1; };
  window.addEventListener('resize', mark);
  window.addEventListener('orientationchange', mark);
  const canvas = document.querySelector('#canvas');
  if (canvas && window.ResizeObserver) new ResizeObserver(mark).observe(canvas);
  const watchRatio = () => {
    const query = window.matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)');
    query.addEventListener('change', () => { mark(); watchRatio(); }, { once: true });
  };
  if (window.matchMedia) watchRatio();
});

// Frame timing for the page and the benchmark: the first drawn frame of each
// scene, and the work time, draw calls and triangles of the recent frames.
EM_JS(void, td_frame_done, (const char* scene, double workMs, double frameMs, int drawCalls, int triangles), {
  const stats = window.tdStats || (window.tdStats = { scenes: {}, work: [], frames: [] });
  if (!stats.draws) stats.draws = [];
  if (!stats.triangles) stats.triangles = [];
  const name = UTF8ToString(scene);
  if (!(name in stats.scenes)) stats.scenes[name] = performance.now();
  stats.work.push(workMs);
  stats.frames.push(frameMs);
  stats.draws.push(drawCalls);
  stats.triangles.push(triangles);
  if (stats.work.length > 600) { stats.work.shift(); stats.frames.shift(); stats.draws.shift(); stats.triangles.shift(); }
  if (window.tdOnFrame) window.tdOnFrame(name);
});
// clang-format on

glm::vec2 CssToCanvas(double x, double y) {
  double ratio = emscripten_get_device_pixel_ratio();
  return Screen::DeviceToCanvas({static_cast<float>(x * ratio), static_cast<float>(y * ratio)});
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
  Input& input = static_cast<Engine*>(data)->GetInput();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    glm::vec2 p = CssToCanvas(t.targetX, t.targetY);
    int id = static_cast<int>(t.identifier) + 1;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) input.Down(p, id);
    else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) input.Move(p, id);
    else if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) input.Cancel(p, id);  // the system took it: no tap
    else input.Up(p, id);
  }
  // No scrolling, no zooming, no synthesised mouse events; a cancel cannot be
  // prevented (the browser says so when asked).
  return type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
}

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

EM_BOOL OnContextLost(int, const void*, void* self) {
  static_cast<WebBackend*>(self)->ContextLost();
  return EM_TRUE;  // prevents the default, so the browser may give the context back
}

EM_BOOL OnContextRestored(int, const void*, void* self) {
  static_cast<WebBackend*>(self)->ContextRestored();
  return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
  auto* backend = static_cast<WebBackend*>(self);
  if (e->hidden && backend->onHidden) backend->onHidden();
  return EM_FALSE;
}
}  // namespace

WebBackend::WebBackend() = default;
WebBackend::~WebBackend() = default;

uint32_t WebBackend::PageSeed() { return td_page_seed(); }

glm::vec2 WebBackend::CanvasToPage(glm::vec2 canvas) {
  glm::vec2 device = Screen::CanvasToDevice(canvas);
  return device / static_cast<float>(emscripten_get_device_pixel_ratio());
}

bool WebBackend::OpenCanvas() {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;  // the page must not show through the game
  attrs.antialias = EM_TRUE;
  attrs.depth = EM_TRUE;
  attrs.premultipliedAlpha = EM_FALSE;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attrs);
  if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    Log::Error("This browser offers no WebGL2");
    return false;
  }
  td_watch_size(&sizeChanged_);
  UpdateCanvasSize();
  renderer_ = std::make_unique<Renderer>();
  return true;
}

void WebBackend::UpdateCanvasSize() {
  sizeChanged_ = 0;
  sizeReadAt_ = emscripten_get_now();
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  double ratio = emscripten_get_device_pixel_ratio();
  int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
  int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
  float css[4];
  td_safe_area(css);
  Screen::SetSafeArea({css[0] * float(ratio), css[1] * float(ratio), css[2] * float(ratio), css[3] * float(ratio)});
  if (w == width_ && h == height_) return;
  width_ = w, height_ = h;
  emscripten_set_canvas_element_size(kCanvas, w, h);
  Screen::SetSize(w, h);
}

void WebBackend::RegisterInput() {
  emscripten_set_touchstart_callback(kCanvas, engine_, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, engine_, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, engine_, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, engine_, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, engine_, EM_TRUE, OnMouse);
  // Moves and releases outside the canvas still belong to the press.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, engine_, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, engine_, EM_TRUE, OnMouse);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
  emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, OnContextLost);
  emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_FALSE, OnContextRestored);
}

void WebBackend::ContextLost() {
  if (contextLost_) return;
  contextLost_ = true;
  Log::Warning("The WebGL context was lost; the game waits for it to come back");
  // Deleting while the context is lost is silent; the handles are all dead.
  renderer_->ReleaseGpu();
}

void WebBackend::ContextRestored() {
  if (!contextLost_) return;
  if (!renderer_->RestoreGpu()) {
    Log::Error("The WebGL context came back but the renderer could not be rebuilt");
    return;
  }
  contextLost_ = false;
  // The time away is not played: the run goes on from where it stood.
  pacer_.Reset(emscripten_get_now() / 1000.0);
  Log::Info("The WebGL context is back; the game goes on");
}

void WebBackend::Stop() {
  stopped_ = true;
  emscripten_cancel_main_loop();
}

void WebBackend::Run(Engine& engine, Tick tick) {
  engine_ = &engine;
  tick_ = std::move(tick);
  engine.onRender = [this] { renderer_->Render(engine_->GetScene(), width_, height_); };
  RegisterInput();
  pacer_.SetUncapped(EM_ASM_INT({ return new URLSearchParams(location.search).has('uncapped') ? 1 : 0; }) != 0);
  pacer_.Reset(emscripten_get_now() / 1000.0);
  emscripten_set_main_loop_arg(&WebBackend::FrameThunk, this, 0, EM_FALSE);
}

void WebBackend::FrameThunk(void* self) { static_cast<WebBackend*>(self)->Frame(); }

void WebBackend::Frame() {
  double now = emscripten_get_now();
  // Nothing can be drawn without a context, so the game pauses until it is back.
  if (contextLost_) return;
  double step = pacer_.Advance(now / 1000.0, Time::TargetFrameRate());
  if (step <= 0) return;
  if (sizeChanged_ || now - sizeReadAt_ > kSizeRecheckMs) UpdateCanvasSize();
  tick_(step);
  if (stopped_) return;
  double work = emscripten_get_now() - now;
  Renderer::Stats drawn = renderer_ ? renderer_->LastStats() : Renderer::Stats{};
  td_frame_done(engine_->ActiveSceneName().c_str(), work, step * 1000.0, drawn.drawCalls, drawn.triangles);
}
