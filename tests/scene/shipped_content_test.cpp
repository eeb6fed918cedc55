// The shipped content: it loads, the opening scene fades into "MainGame",
// the whole scene builds without an error, and the cross-references hold
// (every pool tag the game spawns exists, enough waves for every level).
#include <cstdlib>

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "pools/enemy_object_pooler.h"
#include "pools/he_object_pooler.h"
#include "pools/object_pooler.h"
#include "scene/content/content_loader.h"
#include "scene/game_scenes.h"
#include "waves/wave_spawner.h"

namespace {

std::string ContentDir() {
  const char* src = std::getenv("TD_SOURCE_DIR");
  return std::string(src ? src : ".") + "/content";
}

class ShippedContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    Log::SetEcho(false);
    content = LoadContent(ContentDir());
  }
  std::string Errors() const {
    std::string out;
    for (const LogEntry& e : Log::Entries())
      if (e.level == LogLevel::Error) out += e.message + "\n";
    return out;
  }
  nlohmann::json content;
};

TEST_F(ShippedContentTest, BootsIntoTheTitleScreenWithoutErrors) {
  Engine engine;
  RegisterGameScenes(engine, content);
  engine.LoadSceneNow("BeforeMain");
  engine.Step();
  EXPECT_EQ(engine.ActiveSceneName(), "BeforeMain");
  while (engine.GetTime().gameTime < 3.2 && engine.ActiveSceneName() == "BeforeMain") engine.Step();
  EXPECT_EQ(engine.ActiveSceneName(), "MainGame");
  for (int i = 0; i < 40; ++i) engine.Step();
  ASSERT_TRUE(GameManager::Inst);
  EXPECT_TRUE(engine.GetScene().Find("beforeStartCanvas")->ActiveInHierarchy());
  EXPECT_EQ(Errors(), "");
}

TEST_F(ShippedContentTest, EverySpawnedTagHasAPoolAndEveryLevelHasItsWaves) {
  Engine engine;
  RegisterGameScenes(engine, content);
  engine.LoadSceneNow("MainGame");
  engine.Step();
  std::vector<std::string> general{"Ground", "BuildTBEffect", "BuildWEffect", "SpawnEffect", "OverHeatEffect"};
  std::vector<std::string> hits{"HEA", "HEB", "HEI", "HEP", "HEPo", "HES"};
  for (const std::string& tag : general) EXPECT_NO_THROW(ObjectPooler::GetAllPools(tag)) << tag;
  for (const std::string& tag : hits) EXPECT_NO_THROW(HEObjectPooler::GetAllPools(tag)) << tag;
  for (char letter = 'A'; letter <= 'J'; ++letter)
    EXPECT_NO_THROW(EnemyObjectPooler::GetAllPools(std::string("Enemy") + letter)) << letter;
  ASSERT_NE(WaveSpawner::Inst, nullptr);
  int longest = 0;
  for (int n : GameManager::Inst->finalWaveNum) longest = std::max(longest, n);
  EXPECT_GT(static_cast<int>(WaveSpawner::Inst->waves.size()), longest);
  EXPECT_EQ(Errors(), "");
}

}  // namespace
