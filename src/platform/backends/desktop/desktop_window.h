#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/frame_pacer.h"

class Engine;
class Renderer;
struct SDL_Window;
union SDL_Event;

// The desktop side of a game: an SDL2 window with a GL ES 3 context, mouse
// and touch as the one pointer (a second finger for pinch), and the frame
// loop. The game drives it through the tick callback; audio and the save are
// SdlAudioSystem and the native SqliteStore.
class DesktopWindow {
 public:
  // Returns false to end the loop before the frame is shown.
  using Tick = std::function<bool(double seconds)>;

  DesktopWindow();
  ~DesktopWindow();
  // Opens the window, its GL context and the renderer on it; false (logged)
  // on failure. `vsync` off lets the loop run as fast as it can.
  bool Open(const std::string& title, int width, int height, bool vsync);
  Renderer& GetRenderer() { return *renderer_; }
  // Feeds the window's pointer to `engine`, draws its scene after each tick
  // and runs until the window closes, Escape is pressed, the engine quits or
  // `tick` returns false. Each frame of the target frame rate that is due
  // (FramePacer) ticks; with a fixed step every loop is one frame of it
  // (screenshots: the same moment every time).
  void Run(Engine& engine, const Tick& tick);
  void SetFixedStep(double seconds) { fixedStep_ = seconds; }

  // Writes the drawn frame to a PNG. With `expectPicture` a frame of nearly
  // one colour counts as a failure (logged).
  bool SaveScreenshot(const std::string& path, bool expectPicture);

 private:
  void HandleEvent(const SDL_Event& e);
  void UpdateScreen();
  // How many distinct colours the pixels hold (up to `cap`): a drawn frame has many.
  static int DistinctColours(const std::vector<unsigned char>& rgba, int cap);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  Engine* engine_ = nullptr;
  FramePacer pacer_;
  double fixedStep_ = 0;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  float pixelRatio_ = 1;
  bool quit_ = false;
  bool mouseDown_ = false;
};
