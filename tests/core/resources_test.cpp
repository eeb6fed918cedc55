// Run state and resources: clamped gains, counters, texts and colours,
// supply, the start of a run from the stat levels, and the play-time clocks.
#include "fixtures/game_fixture.h"

namespace fixture {
namespace {

const glm::vec4 kWhite{1, 1, 1, 1};
// Expected when a resource stands at or above its cap; below the cap the text is white.
const glm::vec4 kRed{1, 0, 0, 1};

class ResourcesTest : public GameFixture {
 protected:
  // Stored values must be written before this call, because Boot and the start button read them.
  void StartRun() {
    Boot();
    Press("gameStartBtn");
  }
};

TEST_F(ResourcesTest, GoldChangesClampAtTheCapButCountTheFullGain) {
  // A gain fills up to the cap and no further, and gold already above the cap is kept: 19 + 5
  // gives 20, 25 + 3 stays 25. A spend is subtracted as it is, so 3 - 7 gives -4.
  struct Case {
    int gold, maxGold, change, expected;
    const char* text;
    glm::vec4 colour;
  } cases[] = {
      {19, 20, 5, 20, "20/20(+1)", kRed},   // cut at the cap
      {25, 20, 3, 25, "25/20(+1)", kRed},   // already above the cap: unchanged
      {10, 20, 0, 10, "10/20(+1)", kWhite}, // redraw only
      {10, 20, 4, 14, "14/20(+1)", kWhite},
      {3, 20, -7, -4, "-4/20(+1)", kWhite}, // a spend is applied unchecked
  };
  StartRun();
  GameManager& gm = GM();
  for (const Case& c : cases) {
    gm.gold = c.gold;
    gm.maxGold = c.maxGold;
    // The counter runs on from case to case, so the check compares the difference.
    int before = gm.achievementValues[4];
    // Despite its name this changes the gold itself and the counter, and not just the text. With
    // 19 of 20 and a gain of 5, gold rises by 1 but the counter by 5.
    gm.GoldTextChange(c.change);
    EXPECT_EQ(gm.gold, c.expected) << c.text;
    EXPECT_EQ(gm.achievementValues[4] - before, std::max(c.change, 0)) << c.text;
    EXPECT_EQ(TextOf("goldText").text, c.text);
    EXPECT_EQ(TextOf("goldText").color, c.colour) << c.text;
  }
}

TEST_F(ResourcesTest, MineralAndGasShareOneCounterAndColourByTheirOwnCap) {
  StartRun();
  GameManager& gm = GM();
  gm.MineralTextChange(3);  // 10 of 10: stays, counter still +3
  // Spends don't count: the shared counter gets 3 from mineral and 2 from gas, 5 in all, while gas
  // goes 10 - 4 + 2 = 8.
  gm.GasTextChange(-4);
  gm.GasTextChange(2);
  EXPECT_EQ(gm.mineral, 10);
  EXPECT_EQ(gm.gas, 8);
  EXPECT_EQ(gm.achievementValues[5], 5);
  EXPECT_EQ(TextOf("mineralText").text, "10/10");
  EXPECT_EQ(TextOf("mineralText").color, kRed);
  EXPECT_EQ(TextOf("gasText").text, "8/10");
  EXPECT_EQ(TextOf("gasText").color, kWhite);
}

TEST_F(ResourcesTest, SupplyCapIncludesTheBlackMarketBonus) {
  StartRun();
  GameManager& gm = GM();
  gm.SupplyTextChange(10);
  EXPECT_TRUE(gm.MaxSupplyCheck());
  EXPECT_EQ(TextOf("supplyText").text, "10/10");
  EXPECT_EQ(TextOf("supplyText").color, kRed);
  // No supply is used or freed here; raising the cap to 12 must by itself redraw the text and turn
  // it white.
  gm.BM_MaxSupplyChange(2);
  EXPECT_FALSE(gm.MaxSupplyCheck());
  EXPECT_EQ(TextOf("supplyText").text, "10/12");
  EXPECT_EQ(TextOf("supplyText").color, kWhite);
}

TEST_F(ResourcesTest, SupplyGainTextsShowForIncreasesOnly) {
  Boot();
  GameManager& gm = GM();
  gm.MaxSupplyChange(2);  // not started yet: a rebuilt board stays quiet
  EXPECT_FALSE(ShownSelf("resText8"));
  gm.SupplyTextChange(-1);
  EXPECT_FALSE(ShownSelf("resText4"));
  Press("gameStartBtn");
  gm.SupplyTextChange(1);
  gm.MaxSupplyChange(2);
  EXPECT_TRUE(ShownSelf("resText4"));
  EXPECT_EQ(TextOf("resText4").text, "+1");
  EXPECT_TRUE(ShownSelf("resText8"));
  EXPECT_EQ(TextOf("resText8").text, "+2");
  // 10 + 2 + 2: the gain before the start counts in full, although it showed no text.
  EXPECT_EQ(gm.maxSupply, 14);
}

TEST_F(ResourcesTest, LosingTheLastHealthEndsTheRun) {
  StartRun();
  GameManager& gm = GM();
  gm.health = 1;
  gm.HealthTextChange(-1);
  EXPECT_EQ(TextOf("healthText").text, "0/10");
  EXPECT_TRUE(gm.gameOver);
  EXPECT_TRUE(gm.gameFail);
  // Uses Shown, so the panel's parents must be visible as well.
  EXPECT_TRUE(Shown("failCanvas"));
}

TEST_F(ResourcesTest, HealthGainsClampLikeTheOtherResources) {
  StartRun();
  GameManager& gm = GM();
  gm.health = 8;
  // 8 + 5 would be 13 and is cut to 10. Below, 12 stays 12: a gain neither adds to nor trims a
  // value above the cap.
  gm.HealthTextChange(5);
  EXPECT_EQ(gm.health, 10);
  gm.health = 12;  // above the cap after a save was loaded
  gm.HealthTextChange(1);
  EXPECT_EQ(gm.health, 12);
}

TEST_F(ResourcesTest, NewRunTakesStartValuesAndRatesFromStatLevels) {
  // The index is the number in the "StatUp" key. Keys 0 to 3 add to the start values of 10, so
  // health is 10 + 3, gold 10 + 2, mineral 10 + 1 and gas 10 + 4. Start values may pass the cap,
  // as gas does with 14 of 10.
  int levels[8] = {3, 2, 1, 4, 5, 6, 7, 2};
  for (int k = 0; k < 8; ++k) Store().SetInt("StatUp" + std::to_string(k), levels[k]);
  StartRun();
  GameManager& gm = GM();
  EXPECT_EQ(gm.health, 13);
  EXPECT_EQ(gm.maxHealth, 13);
  EXPECT_EQ(gm.gold, 12);
  EXPECT_EQ(gm.mineral, 11);
  EXPECT_EQ(gm.gas, 14);
  // Rates are level times step: 5 x 2 = 10 and 6 x 2 = 12, then 7 x 4 = 28 for gold. Key 7 is
  // taken over unchanged as the delay index.
  EXPECT_EQ(gm.freeRerollRate, 10);
  EXPECT_EQ(gm.freeBuildCountRate, 12);
  EXPECT_EQ(gm.addGetGoldRate, 28);
  EXPECT_EQ(gm.makeEnemyDelayIndex, 2);
  EXPECT_TRUE(gm.gameStart);
  EXPECT_EQ(TextOf("healthText").text, "13/13");
  EXPECT_EQ(TextOf("goldText").text, "12/20(+1)");
  EXPECT_EQ(TextOf("gasText").color, kRed);  // 14 of 10
}

TEST_F(ResourcesTest, HudCountersOfPlacementsAndWaves) {
  StartRun();
  GameManager& gm = GM();
  gm.canBuildCount = 3;
  // Takes no number and shows the field set just before, while RoundTextChange is handed the
  // number to show.
  gm.BuildCountTextChange();
  gm.RoundTextChange(7);
  EXPECT_EQ(TextOf("buildCountText").text, "(3)");
  EXPECT_EQ(TextOf("roundText").text, "7");
}

TEST_F(ResourcesTest, PlayTimeCountsOnlyUnpausedNormalPlay) {
  StartRun();
  GameManager& gm = GM();
  // Two clocks of different length run side by side. The results fit a round clock of 30 s and a
  // mission clock of 60 s: 45 s gives 1 and 0, and 60.5 s in total gives 2 and 1. The extra half
  // second keeps the check clear of the exact boundary.
  StepGameSeconds(45);
  EXPECT_EQ(gm.thisRoundPlayTime, 1);
  EXPECT_EQ(gm.achievementValues[3], 0);
  StepGameSeconds(15.5);
  EXPECT_EQ(gm.thisRoundPlayTime, 2);
  EXPECT_EQ(gm.achievementValues[3], 1);

  gm.gamePaused = true;  // the pause panel's flag; game time itself keeps running here
  // Without the pause flag, 90 s would move both clocks on.
  StepGameSeconds(90);
  EXPECT_EQ(gm.thisRoundPlayTime, 2);
  EXPECT_EQ(gm.achievementValues[3], 1);
}

TEST_F(ResourcesTest, SpecialModeCountsOnlyTheMissionClock) {
  StartRun();
  GameManager& gm = GM();
  gm.isSpecialMode = true;
  // Two full minutes bring the mission clock to 2, while the round clock, which advances in normal
  // play, stays at 0.
  StepGameSeconds(120.5);
  EXPECT_EQ(gm.thisRoundPlayTime, 0);
  EXPECT_EQ(gm.achievementValues[3], 2);
}

TEST_F(ResourcesTest, SecondsShortOfAUnitAreLostWithTheScene) {
  StartRun();
  // Too short for one unit. If the leftover survived the reload, the second 20 s would make 40 s
  // and complete one.
  StepGameSeconds(20);
  GM().RoundFail();  // banks 0 units
  ReloadNow();
  Press("gameStartBtn");
  StepGameSeconds(20);  // a fresh counter: 20 + 20 does not make a unit
  EXPECT_EQ(GM().thisRoundPlayTime, 0);
  GM().RoundFail();
  EXPECT_EQ(Store().GetInt("TotalPlayTime"), 0);
}

TEST_F(ResourcesTest, AchievementCountersPersistAndRaiseTheNotice) {
  // One below the goal of 50, so the notice is still off after this Boot and a single gold gained
  // is enough to raise it.
  Store().SetInt("Achievements4", 49);
  Boot();
  EXPECT_EQ(GM().achievementValues.size(), 7u);
  EXPECT_FALSE(GM().missionCheck);
  Press("gameStartBtn");
  GM().GoldTextChange(1);  // gold at the cap: the counter still rises
  // The run isn't ended first, so the counter must already be saved by the time the scene is
  // replaced.
  ReloadNow();
  EXPECT_EQ(GM().achievementValues[4], 50);
  EXPECT_TRUE(GM().missionCheck);
  EXPECT_TRUE(ShownSelf("missionCheckText"));
}

}  // namespace
}  // namespace fixture
