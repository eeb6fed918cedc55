// Automation lines: the input is a script, one command a line, run on a game
// booted to the title of the shipped content. A command may be refused with a
// message; none may crash or run into undefined behaviour.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "fuzz/fuzz_game.h"

namespace {
constexpr int kMaxLines = 128;
// Frames one input may ask for through `frames` and `step`: a long run is
// well defined, only slow.
constexpr double kFrameBudget = 600;

// The frames a `frames N` or `step SECONDS` line asks for, or 0 for any
// other line. A count that is not a finite number, or too large for a frame
// counter, is left to the command to refuse.
double FramesAskedFor(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('#')));
  std::string command, value, extra;
  if (!(in >> command >> value) || (in >> extra)) return 0;
  if (command != "frames" && command != "step") return 0;
  double n = std::strtod(value.c_str(), nullptr);
  if (command == "step") n *= 60;
  return std::isfinite(n) && std::abs(n) <= 2147483647.0 ? std::abs(n) : 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzGame game(FuzzGame::ShippedContent(), nullptr);
  if (!game.RunAll({"scene MainGame", "frames 3"})) return 0;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  double budget = kFrameBudget;
  for (int lines = 0; lines < kMaxLines && std::getline(in, line); ++lines) {
    double frames = FramesAskedFor(line);
    if (frames > budget) continue;
    budget -= frames > 0 ? frames : 0;
    game.Run(line);
  }
  return 0;
}
