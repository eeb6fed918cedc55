#pragma once
#ifdef __EMSCRIPTEN__
#include <memory>
#include <string>

class Automation;
class GameHost;
class Renderer;

// The browser game: a WebGL2 canvas at the device pixel ratio filling the
// page inside the safe area, touch and mouse as the one pointer (a second
// finger for pinch), Web Audio, the localStorage save, the pause panel when
// the tab is hidden during a run, and window.td.command for tests and tools.
class WebApp {
 public:
  static WebApp& Instance();
  // Boots the game and starts the page's frame loop; false on failure.
  bool Start(const std::string& contentDir);
  // One automation command; the JSON it printed (or {"error": ...}).
  std::string Command(const std::string& line);
  // Where something is on the page, in CSS pixels, for browser tests that
  // touch it: "cell X Z" (a board cell) or "ui NAME" (the centre of a UI
  // element). {"x": .., "y": ..}, or {"error": ..}.
  std::string Locate(const std::string& what);
  // Fills a started run for the benchmark (bench/web_bench.mjs): "stress ARM
  // TURRETS" lengthens every road of the start layout to ARM tiles (ground
  // under them, paths walked again) and puts TURRETS turrets beside them, as
  // a late game would have them. Placed the way a loaded save places pieces,
  // so no cost or hand is involved. {"roads": n, "turrets": n} or {"error": ..}.
  std::string Stress(const std::string& args);
  // The tab was hidden: a run in play opens the pause panel.
  void OnHidden();

 private:
  WebApp() = default;
  static void FrameThunk(void* self);
  void Frame();
  void UpdateCanvasSize();
  void RegisterInput();

  std::unique_ptr<GameHost> host_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Automation> automation_;
  int width_ = 0, height_ = 0;
  double lastFrame_ = 0, sinceTick_ = 0;
  bool uncapped_ = false;
  std::string commandOutput_;
};
#endif
