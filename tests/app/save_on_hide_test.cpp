// The hook the browser calls when its page is hidden, run on the shipped
// game: the whole save is written before the hook returns, since a hidden
// page gets no more frames.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "app/automation.h"
#include "app/game_host.h"
#include "core/game_manager.h"
#include "platform/engine.h"
#include "platform/memory_store.h"

namespace {
std::string ContentDir() {
  const char* root = std::getenv("TD_SOURCE_DIR");
  return std::string(root ? root : ".") + "/content";
}
}  // namespace

TEST(SaveOnHideTest, WritesTheWholeSaveAtOnceBetweenWavesAndNothingDuringOne) {
  GameHost host{GameHost::Options{ContentDir(), 1}, std::make_unique<MemoryStore>()};
  Automation automation{host.GetEngine()};
  auto run = [&](const std::string& line) {
    Automation::Result r = automation.Execute(line);
    ASSERT_TRUE(r.ok) << line << ": " << r.error;
  };
  KeyValueStore& store = host.GetEngine().Store();
  run("scene MainGame");
  run("press gameStartBtn");
  run("frames 5");
  GameManager& gm = *GameManager::Inst.Get();

  run("press startWaveBtn");
  run("frames 2");
  ASSERT_TRUE(gm.waveIsStart);
  EXPECT_FALSE(host.SaveRunOnHide());
  EXPECT_EQ(store.GetInt("HaveSaveFile0", 0), 0);

  for (int i = 0; i < 200 && gm.waveIsStart; ++i) run("frames 30");
  ASSERT_FALSE(gm.waveIsStart);
  ASSERT_FALSE(gm.gameOver);
  EXPECT_TRUE(host.SaveRunOnHide());
  EXPECT_FALSE(gm.loadingBarCanvas->ActiveSelf());  // the board is written already
  EXPECT_EQ(store.GetInt("HaveSaveFile0", 0), 1);
  EXPECT_EQ(store.GetInt("Gold0", -1), gm.gold);
  // The board's last column is written too: it holds ground somewhere.
  int maxX = store.GetInt("MaxX0", -1), groundCells = 0;
  for (int z = store.GetInt("MinZ0", 0); z <= store.GetInt("MaxZ0", -1); ++z)
    groundCells += store.GetInt("HGx" + std::to_string(maxX) + "z" + std::to_string(z) + "0", 0);
  EXPECT_GT(groundCells, 0);
}
