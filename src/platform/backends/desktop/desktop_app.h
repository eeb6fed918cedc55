#pragma once
#include <memory>
#include <string>
#include <vector>

class Engine;
class GameHost;
class Renderer;
struct SDL_Window;
union SDL_Event;

// The desktop game: an SDL2 window with a GL ES 3 context, mouse and touch
// as the one pointer (a second finger for pinch), SDL audio, and the SQLite
// save in the user's data folder.
class DesktopApp {
 public:
  struct Options {
    std::string contentDir = "content";
    std::string dataDir;     // empty: XDG_DATA_HOME or ~/.local/share, then "tower-defence"
    std::string scene;       // empty: the game's first scene
    std::string screenshot;  // write the frame to this PNG after `frames` frames, then quit
    int frames = 0;          // 0: run until the window closes
    int width = 540, height = 960;
    bool noAudio = false;
    uint32_t seed = 0;  // 0: a fresh seed every launch
    bool expectPicture = false;  // the screenshot must show a picture, not a flat colour
  };

  explicit DesktopApp(Options options);
  ~DesktopApp();
  // Runs until the window closes (or the screenshot is taken); the exit code.
  int Run();

  static std::string DefaultDataDir();

 private:
  bool OpenWindow();
  void HandleEvent(const SDL_Event& e);
  void UpdateScreen();
  bool SaveScreenshot(const std::string& path);
  // How many distinct colours the pixels hold (up to `cap`): a drawn frame has many.
  static int DistinctColours(const std::vector<unsigned char>& rgba, int cap);

  Options options_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<GameHost> host_;
  std::unique_ptr<Engine> bareEngine_;
  Engine* engine_ = nullptr;  // when the game content could not be loaded (demo only)
  std::unique_ptr<Renderer> renderer_;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  float pixelRatio_ = 1;
  bool quit_ = false;
  bool mouseDown_ = false;
};
