// The balance report's figures: the clear-rate interval and the per-level
// numbers the charts are drawn from.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/balance_report.h"

namespace {
using nlohmann::json;

// With no runs at all the interval is expected to be 0 to 0, so the division by n has to be
// guarded for a level that was never played.
TEST(BalanceReport, WilsonIntervalAt95Percent) {
  struct Case {
    int k, n;
    double low, high;
  };
  // Reference values of the Wilson score interval.
  const std::vector<Case> cases{{0, 10, 0.0, 0.2775}, {5, 10, 0.2366, 0.7634}, {10, 10, 0.7225, 1.0},
                                {30, 100, 0.2189, 0.3958}, {0, 0, 0.0, 0.0}};
  for (const Case& c : cases) {
    auto [low, high] = BalanceReport::Wilson(c.k, c.n);
    // The reference values carry four decimals, so the tolerance allows for their rounding and
    // little more.
    EXPECT_NEAR(low, c.low, 5e-4) << c.k << "/" << c.n;
    EXPECT_NEAR(high, c.high, 5e-4) << c.k << "/" << c.n;
  }
}

TEST(BalanceReport, SumsTheRunsOfEachLevel) {
  // Two of the three runs below share this detail and the third has an empty one, so summed
  // figures come to twice what is written here, not three times. The third number of a timeline
  // row is the gold that medianResources reports.
  json detail = {{"timeline", {{1, 10, 5, 3, 3, 2, 10, 1}, {2, 8, 6, 4, 3, 3, 10, 1}}},
                 {"leakedByWave", {{"2", {{"B", 2}}}}},
                 {"builtTurrets", {{"1", 2}}},
                 {"builtBuildings", {}},
                 {"turretGains", {{"1", {{"damage", 300}, {"kills", 4}, {"gold", 2}, {"standing", 2}}}}},
                 {"buildingGains", {}}};
  json runs = {{{"level", 2}, {"outcome", "fail"}, {"wave", 2}, {"detail", detail}},
               {{"level", 2}, {"outcome", "clear"}, {"wave", 3}, {"detail", detail}},
               {{"level", 2}, {"outcome", "fail"}, {"wave", 2}, {"detail", json::object()}}};
  // Turret keys are indexes into this name list, so key "1" comes out as "Gatling".
  BalanceReport report(runs, {{"turrets", {"Arrow", "Gatling"}}, {"buildings", json::array()}}, json::object());
  json data = report.Data();
  ASSERT_EQ(data["levels"].size(), 1u);
  const json& hard = data["levels"][0];
  EXPECT_EQ(hard["runs"], 3);
  EXPECT_EQ(hard["clears"], 1);
  EXPECT_EQ(hard["worstFailWave"], 2);
  // Both failed runs ended at wave 2, so that wave holds all the failures: 2 / 2 = 1.0.
  EXPECT_DOUBLE_EQ(hard["worstFailShare"].get<double>(), 1.0);
  // All three runs reached waves 1 and 2, but only the clear got to wave 3, hence 1 / 3.
  EXPECT_EQ(hard["reachedShare"], json({1.0, 1.0, 1.0 / 3}));
  EXPECT_EQ(hard["leaksByKind"]["B"], 4);
  EXPECT_EQ(hard["leaksByWave"]["2"], 4);
  ASSERT_EQ(hard["turrets"].size(), 1u);
  EXPECT_EQ(hard["turrets"][0]["name"], "Gatling");
  EXPECT_EQ(hard["turrets"][0]["placed"], 4);
  EXPECT_EQ(hard["turrets"][0]["runsBuilt"], 2);
  // Two runs built the turret but only one of them cleared, so wins are counted per run and not
  // per turret placed.
  EXPECT_EQ(hard["turrets"][0]["winsBuilt"], 1);
  EXPECT_DOUBLE_EQ(hard["turrets"][0]["damage"].get<double>(), 600);
  EXPECT_EQ(hard["medianResources"][1]["gold"], 6.0);
}
}  // namespace
