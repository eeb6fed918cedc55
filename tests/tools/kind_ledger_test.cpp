// What each fire mode and building kind cost and gave, and the verdict.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/kind_ledger.h"

namespace {
using nlohmann::json;

// Turrets 0 and 1 fire single shots, 2 bursts; building 0 is a gold mine,
// 1 an armory (+0.5), 2 a supply depot (+2).
json Info() {
  return {{"turretModes", {"single shot", "single shot", "burst"}},
          {"buildingKinds", {"goldInc", "armory", "supply"}},
          {"buildingInfo", {{{"boost", 0}, {"supply", 0}}, {{"boost", 0.5}, {"supply", 0}}, {{"boost", 0}, {"supply", 2}}}}};
}

json Cost(double builds, double gold, double mineral = 0) {
  return {{"builds", builds}, {"buildGold", gold}, {"paidGold", gold}, {"mineral", mineral}, {"gas", 0}};
}

json RunOf(const char* outcome, json detail) { return {{"level", 1}, {"outcome", outcome}, {"detail", detail}}; }

const json& Row(const json& rows, const std::string& kind) {
  for (const json& r : rows)
    if (r["kind"] == kind) return r;
  static const json kNone;
  ADD_FAILURE() << "no row for " << kind;
  return kNone;
}

TEST(KindLedger, PutsCostsAndGainsInGoldAndJudgesEachKind) {
  json win = {{"builtTurrets", {{"0", 1}, {"1", 1}, {"2", 1}}},
              {"builtBuildings", {{"0", 1}, {"1", 1}, {"2", 1}}},
              {"turretCosts", {{"0", Cost(1, 2)}, {"1", Cost(1, 2)}, {"2", Cost(1, 2)}}},
              {"buildingCosts", {{"0", Cost(1, 2, 1)}, {"1", Cost(1, 10)}, {"2", Cost(1, 2)}}},
              // Ten turret-waves over 30 gold of turrets: a turret-wave is worth 3 gold.
              {"turretGains", {{"0", {{"damage", 1000}, {"waves", 4}}},
                               {"1", {{"damage", 1000}, {"waves", 3}}},
                               {"2", {{"damage", 100}, {"kills", 2}, {"waves", 3}}}}},
              {"buildingGains", {{"0", {{"gold", 5}}}, {"1", {{"boosts", 4}}}}}};
  json lose = {{"builtBuildings", {{"2", 1}}}, {"buildingCosts", {{"2", Cost(1, 1)}}}};
  json rows = KindLedger(Info()).Rows(json::array({RunOf("clear", win), RunOf("fail", lose), {{"level", 0}}}), 1);
  ASSERT_EQ(rows.size(), 5u);

  const json& single = Row(rows, "single shot");
  EXPECT_EQ(single["placed"], 2);
  EXPECT_EQ(single["winShare"], 1.0);
  EXPECT_DOUBLE_EQ(single["cost"].get<double>(), 20);  // two builds at 2 gold and two supply points
  EXPECT_DOUBLE_EQ(single["damagePerCost"].get<double>(), 100);
  EXPECT_TRUE(single["earns"]);
  // A tenth of the single shots' damage per gold: under half the median of the modes.
  const json& burst = Row(rows, "burst");
  EXPECT_DOUBLE_EQ(burst["damagePerCost"].get<double>(), 10);
  EXPECT_FALSE(burst["earns"]);

  const json& mine = Row(rows, "goldInc");
  EXPECT_DOUBLE_EQ(mine["cost"].get<double>(), 4);  // its build and a mineral
  EXPECT_DOUBLE_EQ(mine["value"].get<double>(), 5);
  EXPECT_TRUE(mine["earns"]);
  const json& armory = Row(rows, "armory");
  EXPECT_DOUBLE_EQ(armory["boostGold"].get<double>(), 6);  // four boosted turret-waves at half of 3 gold
  EXPECT_FALSE(armory["earns"]);                           // it cost 10
  const json& depot = Row(rows, "supply");
  EXPECT_EQ(depot["runsBuilt"], 2);
  EXPECT_EQ(depot["winsBuilt"], 1);
  EXPECT_DOUBLE_EQ(depot["value"].get<double>(), 32);  // two depots of 2 supply at 8 gold
  EXPECT_DOUBLE_EQ(depot["cost"].get<double>(), 3);
}
// A slow or stun is credited with the damage its hold bought, judged against
// the bar of the damage the modes dealt themselves.
TEST(KindLedger, CountsHeldDamageOutsideTheBar) {
  auto run = [](double held) {
    json d = {{"builtTurrets", {{"0", 1}, {"2", 1}}},
              {"turretCosts", {{"0", Cost(1, 2)}, {"2", Cost(1, 2)}}},
              {"turretGains", {{"0", {{"damage", 1000}}}, {"2", {{"damage", 100}, {"held", held}}}}}};
    return KindLedger(Info()).Rows(json::array({RunOf("clear", d)}), 1);
  };
  // The bar is half the median of 100 and 10 a gold: 27.5. With the held
  // share in the bar it would be 32.5, and the burst's 30 a gold would fail.
  json rows = run(200);
  const json& burst = Row(rows, "burst");
  EXPECT_DOUBLE_EQ(burst["held"].get<double>(), 200);
  EXPECT_DOUBLE_EQ(burst["damagePerCost"].get<double>(), 30);
  EXPECT_TRUE(burst["earns"]);
  EXPECT_TRUE(Row(rows, "single shot")["earns"]);
  EXPECT_FALSE(Row(run(100), "burst")["earns"]);  // 20 a gold
}

}  // namespace
