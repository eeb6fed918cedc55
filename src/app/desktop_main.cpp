// The desktop game.
//   td_desktop [--content DIR] [--data-dir DIR] [--scene NAME] [--seed N]
//              [--size WxH] [--screenshot FILE --frames N [--expect-picture]] [--no-audio]
// --expect-picture fails (exit 3) when the screenshot is blank or nearly so.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/desktop_game.h"

// Walks the arguments once, so a repeated option takes its last value. Wrong usage exits with 2,
// which keeps it apart from the codes that Run returns.
int main(int argc, char** argv) {
  DesktopGame::Options options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the following argument and moves i onto it, so the loop does not read the value as an
    // option. A missing value ends the program here.
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--content") options.contentDir = next();
    else if (a == "--data-dir") options.dataDir = next();
    else if (a == "--scene") options.scene = next();
    else if (a == "--screenshot") options.screenshot = next();
    else if (a == "--frames") options.frames = std::atoi(next().c_str());
    else if (a == "--no-audio") options.noAudio = true;
    else if (a == "--seed") options.seed = static_cast<uint32_t>(std::strtoul(next().c_str(), nullptr, 10));
    else if (a == "--expect-picture") options.expectPicture = true;
    else if (a == "--size") {
      std::string v = next();
      // Both numbers must be read and be positive: "540x960" passes, while "540" fills one field
      // and is refused.
      if (std::sscanf(v.c_str(), "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
          options.height <= 0) {
        std::fprintf(stderr, "--size wants WIDTHxHEIGHT, got %s\n", v.c_str());
        return 2;
      }
    } else {
      std::fprintf(stderr,
                   "usage: td_desktop [--content DIR] [--data-dir DIR] [--scene NAME] [--size WxH]\n"
                   "                  [--screenshot FILE --frames N [--expect-picture]] [--no-audio]\n");
      return 2;
    }
  }
  // The picture is saved when the frame limit is reached, so a screenshot needs a limit of at
  // least one.
  if (!options.screenshot.empty() && options.frames <= 0) options.frames = 1;
  return DesktopGame(options).Run();
}
