#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "platform/frame_pacer.h"

class Engine;
class Renderer;

// The browser side of a game: a WebGL2 canvas at the device pixel ratio
// filling the page inside the safe area, touch and mouse as the one pointer
// (a second finger for pinch), and the page's frame loop. The game drives it
// through the tick callback; audio and the save are WebAudioSystem and
// LocalStorageStore beside it.
class WebBackend {
 public:
  using Tick = std::function<void(double seconds)>;

  WebBackend();
  ~WebBackend();
  // Creates the WebGL2 context and the renderer on it; false (logged) when
  // the browser offers no WebGL2.
  bool OpenCanvas();
  Renderer& GetRenderer() { return *renderer_; }
  // Feeds the canvas's pointer to `engine`, draws its scene after each tick
  // and starts the page's frame loop: `tick` runs each time a frame of the
  // target frame rate is due (FramePacer); "?uncapped" in the page address
  // ticks on every display frame (benchmarks). The loop lives as long as the
  // page, so the backend and the engine must too.
  void Run(Engine& engine, Tick tick);
  // Called when the page is hidden (another tab, the phone locked).
  std::function<void()> onHidden;
  // Ends the frame loop for good (the game stopped on broken content).
  void Stop();

  // A lost WebGL context (phones drop it when switching apps): the game
  // pauses, no tick and no draw; when the browser gives it back the
  // renderer rebuilds its GPU side and the run plays on where it stood.
  void ContextLost();
  void ContextRestored();
  bool IsContextLost() const { return contextLost_; }

  // A point of the canvas (Screen's canvas units) in CSS pixels of the page.
  static glm::vec2 CanvasToPage(glm::vec2 canvas);
  // "?seed=N" in the page address (browser tests pin the random stream), or 0.
  static uint32_t PageSeed();

 private:
  static void FrameThunk(void* self);
  void Frame();
  void UpdateCanvasSize();
  void RegisterInput();

  std::unique_ptr<Renderer> renderer_;
  Engine* engine_ = nullptr;
  Tick tick_;
  FramePacer pacer_;
  int width_ = 0, height_ = 0;
  // Set by the page when the window, the canvas or the pixel ratio changed:
  // reading the sizes makes the browser lay the page out, so a frame only
  // reads them then (and now and again in case a change went unreported).
  int sizeChanged_ = 0;
  double sizeReadAt_ = 0;
  bool contextLost_ = false;
  bool stopped_ = false;
};
