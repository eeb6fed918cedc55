// The scripted balance player against the real game, booted from the shipped
// content with a small catalogue and easy waves put in its place, so the
// player's decisions can be checked without depending on the game's balance.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/game_host.h"
#include "board/build_manager.h"
#include "core/game_manager.h"
#include "platform/audio_system.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/memory_store.h"
#include "tools/autoplay_player.h"
#include "waves/wave_spawner.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

json Variant(json pieces, json offset = nullptr) {
  json v{{"pieces", pieces}};
  if (!offset.is_null()) v["offset"] = offset;
  return v;
}

// A catalogue of the three lists of shop index 0 only.
json Catalogue(json type0, json type0_1, json type0_2) {
  return {{"baseProvideCount", 1}, {"allTypeLength", 1}, {"groundExpNum", 0}, {"supplyMultipleNum", 0},
          {"iconPrefix", "build_icon_"}, {"iconCount", 244},
          {"lists", {{"type0", type0}, {"type0_1", type0_1}, {"type0_2", type0_2}}}};
}

json RoadsOnly() {
  return Catalogue({Variant({{{"road", 1}}}), Variant({{{"road", 2}}})},
                   {Variant({{{"road", 3}}}), Variant({{{"road", 4}}}), Variant({{{"road", 5}}}),
                    Variant({{{"road", 6}}})},
                   {Variant({{{"road", 1}}, {{"road", 1}}}, {0, 1}), Variant({{{"road", 2}}, {{"road", 2}}}, {1, 0})});
}

json TurretsOnly() {
  json arrow = json::array({Variant({{{"turret", 0}}})});
  return Catalogue(arrow, arrow, arrow);
}

json HospitalsOnly() {
  json hospital = json::array({Variant({{{"building", 8}}})});
  return Catalogue(hospital, hospital, hospital);
}

json MarketsOnly() {
  json market = json::array({Variant({{{"building", 6}}})});
  return Catalogue(market, market, market);
}

class AutoplayPlayerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    player.reset();
    host.reset();
    if (!dir.empty()) fs::remove_all(dir);
  }

  // The shipped content with `catalogue` and one-scout waves, in a folder of
  // its own; then "MainGame" and a run started at `level`.
  void Boot(const json& catalogue, int level = 0) {
    Log::Clear();
    const char* source = std::getenv("TD_SOURCE_DIR");
    fs::path shipped = fs::path(source ? source : ".") / "content";
    dir = fs::temp_directory_path() / ("td_autoplay_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& f : fs::directory_iterator(shipped))
      if (f.path().extension() == ".json") fs::copy_file(f.path(), dir / f.path().filename());
    Write("catalogue.json", catalogue);
    json waves = json::parse(std::ifstream(shipped / "waves.json"));
    for (size_t i = 1; i < waves["waves"].size(); ++i) waves["waves"][i] = "A";
    Write("waves.json", waves);

    auto store = std::make_unique<MemoryStore>();
    store->SetInt("LodClear", 2);
    host = std::make_unique<GameHost>(GameHost::Options{dir.string(), 3}, std::move(store));
    host->GetEngine().LoadSceneNow("MainGame");
    AutoplayPlayer::Options o;
    o.level = level;
    player = std::make_unique<AutoplayPlayer>(host->GetEngine(), host->Content(), o);
    ASSERT_TRUE(player->StartRun()) << ::testing::PrintToString(player->Current().problems);
  }

  void Write(const std::string& name, const json& doc) { std::ofstream(dir / name) << doc.dump(1); }

  int RoadLength(int road) { return WaveSpawner::Inst->GetWayPointsRoadNumCount(road); }
  int Lacks() { return host->GetEngine().Audio().PlayCount("lack"); }

  fs::path dir;
  std::unique_ptr<GameHost> host;
  std::unique_ptr<AutoplayPlayer> player;
};

TEST_F(AutoplayPlayerTest, RoadOffersGoOnTheRoadsHeadAndLengthenIt) {
  Boot(RoadsOnly());
  BuildManager& bm = *BuildManager::Inst;
  WaveSpawner& ws = *WaveSpawner::Inst;
  for (int i = 0; i < static_cast<int>(bm.roadAndTurretBtns.size()); ++i) {
    AutoplayPlayer::Choice c = player->BestChoice(i);
    ASSERT_EQ(c.button, i);
    // Every offer of this catalogue can continue the road at its head, and a
    // loose tile anywhere else would join nothing.
    EXPECT_TRUE((c.x == ws.startX[0] && c.z == ws.startZ[0]) ||
                (c.x + 1 == ws.startX[0] && c.z == ws.startZ[0]) || (c.x == ws.startX[0] && c.z + 1 == ws.startZ[0]))
        << "button " << i << " at " << c.x << "," << c.z;
    EXPECT_GE(c.score, player->weights.place);
  }
  AutoplayPlayer::Choice best = player->BestChoice(0);
  int before = RoadLength(0);
  ASSERT_TRUE(player->Place(best));
  EXPECT_GT(RoadLength(0), before);
  EXPECT_TRUE(player->Current().problems.empty()) << ::testing::PrintToString(player->Current().problems);
}

TEST_F(AutoplayPlayerTest, TurretsStandBesideTheRoadButOffItsHead) {
  Boot(TurretsOnly());
  GameManager& gm = *GameManager::Inst.Get();
  WaveSpawner& ws = *WaveSpawner::Inst;
  AutoplayPlayer::Choice c = player->BestChoice(0);
  ASSERT_GT(c.score, 0);
  EXPECT_FALSE(c.x == ws.startX[0] && c.z == ws.startZ[0]) << "the road could not grow any more";
  // The road runs along x = 50 from the start tile; an arrow tower reaches two cells.
  EXPECT_LE(std::abs(c.x - 50), 2);
  EXPECT_GE(c.z, 48);
  EXPECT_LE(c.z, 55);
  int supply = gm.supply;
  ASSERT_TRUE(player->Place(c));
  EXPECT_EQ(gm.supply, supply + 1);
}

// Whatever gold it holds, the player buys only what it can pay for: the game
// never has to refuse it, and the gold spent stays within what it had.
TEST_F(AutoplayPlayerTest, NeverSpendsMoreThanItHas) {
  struct Case {
    int level, gold;
  };
  for (Case t : {Case{0, 0}, Case{0, 3}, Case{2, 1}, Case{2, 9}}) {
    SCOPED_TRACE("level " + std::to_string(t.level) + ", gold " + std::to_string(t.gold));
    Boot(TurretsOnly(), t.level);
    GameManager& gm = *GameManager::Inst.Get();
    gm.GoldTextChange(t.gold - gm.gold);
    int lacks = Lacks();
    player->PlayBuildPhase();
    EXPECT_EQ(Lacks(), lacks);
    EXPECT_GE(gm.gold, 0);
    TearDown();
  }
}

TEST_F(AutoplayPlayerTest, PlaysWavesToTheLimitThroughTheControls) {
  Boot(TurretsOnly());
  player.reset();
  AutoplayPlayer::Options o;
  o.maxWaves = 2;
  AutoplayPlayer fresh(host->GetEngine(), host->Content(), o);
  host->GetEngine().LoadSceneNow("MainGame");
  AutoplayPlayer::Result r = fresh.Play();
  EXPECT_EQ(r.outcome, "stopped");
  EXPECT_EQ(r.wave, 2);
  EXPECT_EQ(r.kills + static_cast<int>(r.leaked.size() ? r.leaked.at('A') : 0), 2);
  EXPECT_GT(r.turrets, 0);
  EXPECT_TRUE(r.problems.empty()) << ::testing::PrintToString(r.problems);
  EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}
// A market is built while many waves are left; at its opening the player
// takes the trades it can pay for that are worth it, then closes the panel.
TEST_F(AutoplayPlayerTest, BuildsAMarketAndTradesAtItsOpening) {
  Boot(MarketsOnly());
  AutoplayPlayer::Choice market = player->BestChoice(0);
  ASSERT_GE(market.button, 0);
  EXPECT_GE(market.score, player->weights.place);

  GameManager& gm = *GameManager::Inst.Get();
  // Room for gold, mineral and gas full: selling mineral or gas for gold pays.
  gm.GoldTextChange(gm.maxGold / 2 - gm.gold);
  gm.MineralTextChange(gm.maxMineral - gm.mineral);
  gm.GasTextChange(gm.maxGas - gm.gas);
  gm.BlackMarketActive();
  gm.blackMarketCount = gm.blackMarketOpenCount - 1;
  gm.WaveFinish();
  ASSERT_TRUE(gm.blackMarketCanvasOpen);
  int gold = gm.gold, mineral = gm.mineral, gas = gm.gas, lacks = Lacks();
  player->PlayBuildPhase();
  EXPECT_FALSE(gm.blackMarketCanvasOpen);
  EXPECT_GT(player->Current().trades, 0);
  EXPECT_TRUE(gm.gold != gold || gm.mineral != mineral || gm.gas != gas);
  EXPECT_EQ(Lacks(), lacks);
}
// A hospital only pays for health missing before the last wave: none at full
// health, and once the base has lost health with waves to come, it is worth
// a build.
TEST_F(AutoplayPlayerTest, BuildsAHospitalOnlyWhenHealthIsMissing) {
  Boot(HospitalsOnly());
  EXPECT_LT(player->BestChoice(0).score, 0);  // ruled out, even beside a road it would carry
  GameManager::Inst.Get()->HealthTextChange(-8);
  EXPECT_GE(player->BestChoice(0).score, player->weights.place);
}

}  // namespace
