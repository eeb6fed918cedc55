// The shipped content: it loads, the opening scene fades into "MainGame",
// the whole scene builds without an error, and the cross-references hold
// (every pool tag the game spawns exists, enough waves for every level).
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "board/make_pre_type.h"
#include "buildings/building.h"
#include "core/game_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "pools/enemy_object_pooler.h"
#include "pools/he_object_pooler.h"
#include "pools/object_pooler.h"
#include "scene/content/content_fill.h"
#include "scene/content/content_loader.h"
#include "scene/content/content_view.h"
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

// Every set the shop sells: a price, its five lists placing what its badge
// says (20 to 26 buildings, the others turrets), and all of them bought at
// once build into the catalogue without an error.
TEST_F(ShippedContentTest, EveryShopSetHasAPriceAndListsOfItsKind) {
  const nlohmann::json& catalogue = content["catalogue"];
  int bpc = catalogue["baseProvideCount"], atl = catalogue["allTypeLength"];
  Engine engine;
  for (int i = bpc; i < atl; ++i) {
    EXPECT_GT(content["prices"]["buyCost"][i].get<int>(), 0) << "shop index " << i;
    bool buildingSet = i >= 20 && i <= 26;
    for (const std::string& name : MakePreType::ListNames(i)) {
      ASSERT_TRUE(catalogue["lists"].contains(name)) << name;
      for (const auto& variant : catalogue["lists"][name]) {
        bool ofItsKind = false;
        for (const auto& piece : variant["pieces"]) {
          EXPECT_FALSE(piece.contains(buildingSet ? "turret" : "building")) << name;
          ofItsKind |= piece.contains(buildingSet ? "building" : "turret");
        }
        EXPECT_TRUE(ofItsKind) << name;
      }
    }
    engine.Store().SetInt("TypeActive" + std::to_string(i), 1);
  }
  RegisterGameScenes(engine, content);
  engine.LoadSceneNow("MainGame");
  engine.Step();
  MakePreType* mpt = MakePreType::Inst.Get();
  ASSERT_NE(mpt, nullptr);
  EXPECT_EQ(static_cast<int>(mpt->types.size()), 98 + 5 * (atl - bpc));
  EXPECT_EQ(Errors(), "");
}

}  // namespace

namespace {

// The building indices the building panel, the catalogue and the shop rely
// on, and each higher level an improvement on the level below it.
TEST_F(ShippedContentTest, BuildingIndicesHoldTheirKindsAndHigherLevelsDoMore) {
  std::vector<std::unique_ptr<Building>> all;
  for (const ContentView& e : ContentView::Section(content, "buildings").Array("buildings")) {
    all.push_back(std::make_unique<Building>());
    ContentFill::Apply(*all.back(), e, {"name", "model", "badge"});
  }
  ASSERT_EQ(all.size(), 24u);
  auto b = [&](int i) -> const Building& { return *all[i]; };
  using Flag = bool Building::*;
  struct Kind {
    Flag flag;
    std::vector<int> levels;  // building indices of levels 1, 2 (and 3)
  } kinds[] = {
      {&Building::supply, {1, 16}},         {&Building::armory, {2, 9, 17}},  {&Building::lab, {3, 10, 18}},
      {&Building::goldInc, {4, 11, 19}},    {&Building::randResourse, {5, 12, 20}},
      {&Building::blackMarket, {6, 13, 21}}, {&Building::storage, {7, 14, 22}},
      {&Building::hospital, {8, 15, 23}},
  };
  EXPECT_TRUE(b(0).groundExp);
  for (const Kind& k : kinds)
    for (int i : k.levels) EXPECT_TRUE(b(i).*k.flag) << "building " << i;
  EXPECT_TRUE(b(13).blackMarketLv2);
  EXPECT_TRUE(b(21).blackMarketLv3);
  for (int i = 0; i < 24; ++i) {
    EXPECT_EQ(b(i).blackMarketLv2, i == 13) << i;
    EXPECT_EQ(b(i).blackMarketLv3, i == 21) << i;
  }

  // What each kind gives, compared level by level.
  auto worth = [](const Building& x) {
    if (x.supply) return static_cast<float>(x.maxIncValue);
    if (x.armory) return x.incFireRate;
    if (x.lab) return x.incLabRate;
    if (x.goldInc) return static_cast<float>(x.goldIncValue);
    if (x.randResourse) return static_cast<float>(x.startGetRate + 4 * x.perWaterRate);
    if (x.storage) return static_cast<float>(x.addMaxGold + x.addMaxMineral + x.addMaxGas);
    if (x.hospital) return static_cast<float>(x.startGetHpRate + 4 * x.perRoadRate);
    return 0.0f;
  };
  for (const Kind& k : kinds) {
    if (k.flag == &Building::blackMarket) continue;  // its levels add trades, checked by the flags above
    for (size_t l = 1; l < k.levels.size(); ++l)
      EXPECT_GT(worth(b(k.levels[l])), worth(b(k.levels[l - 1]))) << "building " << k.levels[l];
  }
}

}  // namespace
