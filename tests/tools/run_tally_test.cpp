// The balance tool's summary of a level's runs.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/run_tally.h"

namespace {
struct PlayedRun {
  std::string outcome;
  int wave;
  int health;
};

// clearRate is the rounded figure: one clear in three runs is expected as exactly 0.333, so
// Summary has to round to three decimals.
struct Case {
  const char* name;
  std::vector<PlayedRun> runs;
  int clears;
  double clearRate, medianWave;
  int minWave, maxWave;
  double medianHealth;
};

TEST(RunTally, SummarisesTheRunsOfALevel) {
  // Waves and healths are ranked separately, so the two medians need not come from the same run.
  // In the even case the healths sort to 0, 0, 5, 20 and give (0 + 5) / 2 = 2.5, while the waves
  // 14, 30, 30, 30 give 30.
  const std::vector<Case> cases{
      {"one run", {{"fail", 7, 0}}, 0, 0, 7, 7, 7, 0},
      {"odd count: the middle run",
       {{"clear", 30, 12}, {"fail", 4, 0}, {"fail", 9, 0}},
       1, 0.333, 9, 4, 30, 0},
      {"even count: between the two middle runs",
       {{"fail", 14, 0}, {"clear", 30, 5}, {"fail", 30, 0}, {"clear", 30, 20}},
       2, 0.5, 30, 14, 30, 2.5},
      {"ties across the middle", {{"fail", 3, 1}, {"fail", 3, 1}, {"fail", 8, 1}, {"fail", 2, 9}}, 0, 0, 3, 2, 8, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunTally tally;
    for (const PlayedRun& r : c.runs) tally.Add(r.outcome, r.wave, r.health);
    nlohmann::json s = tally.Summary(2);
    EXPECT_EQ(s["summary"], true);
    EXPECT_EQ(s["level"], 2);
    EXPECT_EQ(s["runs"], c.runs.size());
    EXPECT_EQ(s["clears"], c.clears);
    EXPECT_DOUBLE_EQ(s["clearRate"].get<double>(), c.clearRate);
    EXPECT_DOUBLE_EQ(s["medianWave"].get<double>(), c.medianWave);
    EXPECT_EQ(s["minWave"], c.minWave);
    EXPECT_EQ(s["maxWave"], c.maxWave);
    EXPECT_DOUBLE_EQ(s["medianHealth"].get<double>(), c.medianHealth);
  }
}

// A soak plays thousands of runs through one tally: what it keeps must not
// grow with them, only with the distinct waves and healths seen.
TEST(RunTally, KeepsNoMoreForAThousandRunsThanForTheirDistinctValues) {
  RunTally tally;
  std::vector<int> waves;
  for (int i = 0; i < 1000; ++i) {
    // 7 and 30 share no factor, so every 30 runs in a row visit each wave from 1 to 30 once, in
    // mixed order: 1, 8, 15, 22, 29, 6 and so on.
    int wave = 1 + i * 7 % 30;
    waves.push_back(wave);
    tally.Add(wave == 30 ? "clear" : "fail", wave, i % 4);
  }
  // 30 distinct waves plus the 4 healths that i % 4 yields, however many runs were added.
  EXPECT_EQ(tally.KeptValues(), 30u + 4u);

  std::sort(waves.begin(), waves.end());
  nlohmann::json s = tally.Summary(0);
  EXPECT_EQ(s["runs"], 1000);
  // With an even 1000 runs the middle pair sits at sorted positions 499 and 500, counted from 0.
  EXPECT_DOUBLE_EQ(s["medianWave"].get<double>(), (waves[499] + waves[500]) / 2.0);
  // Each health from 0 to 3 occurs 250 times, so the middle pair is 1 and 2.
  EXPECT_DOUBLE_EQ(s["medianHealth"].get<double>(), 1.5);
}
}  // namespace
