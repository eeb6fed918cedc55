// Store contents: the input is a save store, one "KEY VALUE" line per key
// (an int, or a float when the value has a point), as `store set` takes it.
// The game boots on it with the shipped content, shows the title and its
// panels, opens the load screen, resumes the first slot it can and plays a
// wave (a new run when no slot resumes). Whatever the store holds, the game
// must not crash or run into undefined behaviour.
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/fuzz_game.h"

namespace {
void FillStore(FuzzGame& game, const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  // A line the store command refuses is not a key.
  while (std::getline(in, line)) game.Run("store set " + line);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzGame game(FuzzGame::ShippedContent(), nullptr);
  FillStore(game, data, size);
  // Boot: the opening hands over to the title.
  if (!game.RunAll({"scene BeforeMain", "step 5"})) return 0;
  // The title's panels read the stored progress.
  game.RunAll({"press upgStatsBtn", "frames 2", "press upgStatsExitBtn", "press achievementsBtn", "frames 2",
               "press achievementsExitBtn", "press lodBtn", "frames 2", "press lodExitBtn", "press optionBtn",
               "frames 2", "press optionExitBtn"});
  // The load screen lists the slots; a press on an empty one does nothing.
  game.RunAll({"press loadBtn", "frames 2", "press loadBtns0", "press loadBtns1", "press loadBtns2",
               "press loadBtns3", "press loadBtns4", "frames 20", "press loadExitBtn", "press gameStartBtn",
               "frames 10"});
  // One wave at double speed.
  game.RunAll({"press fastModeBtn", "press startWaveBtn", "step 6", "press pauseBtn", "frames 2", "press saveBtn",
               "frames 15"});
  return 0;
}
