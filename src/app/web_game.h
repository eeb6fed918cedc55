#pragma once
#include <memory>
#include <string>

class Automation;
class GameHost;
class WebBackend;

// The browser game: the game host on the web backend, the localStorage save,
// Web Audio, the pause panel when the tab is hidden during a run, and the
// page's window.td hooks for tests, tools and the benchmark.
class WebGame {
 public:
  static WebGame& Instance();
  // Boots the game and starts the page's frame loop; false on failure. Broken
  // content (it does not load, or a scene cannot be built from it, also
  // later) stops the game and the page shows the message (window.tdFailed).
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

 private:
  WebGame();
  ~WebGame();
  // The tab was hidden: a run in play opens the pause panel and, between
  // waves, is saved to its slot.
  void OnHidden();
  // Tells the page the game stopped: `message`, or "" when the browser could not run it.
  static void ShowFailure(const std::string& message);

  std::unique_ptr<WebBackend> backend_;
  std::unique_ptr<GameHost> host_;
  std::unique_ptr<Automation> automation_;
};
