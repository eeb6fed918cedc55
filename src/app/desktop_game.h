#pragma once
#include <cstdint>
#include <string>

// The desktop game: the game host in an SDL2 window, SDL audio and the SQLite
// save in the user's data folder.
class DesktopGame {
 public:
  struct Options {
    std::string contentDir = "content";
    std::string dataDir;     // empty: XDG_DATA_HOME or ~/.local/share, then "tower-defence"
    std::string scene;       // empty: the game's first scene
    std::string screenshot;  // write the frame to this PNG after `frames` frames, then quit
    int frames = 0;          // 0: run until the window closes
    int width = 540, height = 960;
    bool noAudio = false;
    uint32_t seed = 0;           // 0: a fresh seed every launch
    bool expectPicture = false;  // the screenshot must show a picture, not a flat colour
  };

  explicit DesktopGame(Options options) : options_(std::move(options)) {}
  // Runs until the window closes (or the screenshot is taken); the exit code.
  int Run();

  static std::string DefaultDataDir();

 private:
  Options options_;
};
