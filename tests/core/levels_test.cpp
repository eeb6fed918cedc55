// Difficulty levels and special mode: unlocking, choosing, remembering.
#include "fixtures/game_fixture.h"

namespace fixture {
namespace {

class LevelsTest : public GameFixture {};

// Nothing is stored before Boot, so clears and play time count as zero. That leaves level 0 open,
// and the bonus texts show 0 of the 60 units they ask for.
TEST_F(LevelsTest, FreshInstallOffersOnlyEasy) {
  Boot();
  GameManager& gm = GM();
  EXPECT_EQ(gm.lodIndex, 0);
  EXPECT_FALSE(gm.isSpecialMode);
  EXPECT_EQ(TextOf("lodText").text, "Easy");
  EXPECT_EQ(TextOf("totalRoundText").text, "/30");
  Press("lodBtn");
  EXPECT_TRUE(ButtonOf("lodBtns0").interactable);
  EXPECT_FALSE(ButtonOf("lodBtns1").interactable);
  EXPECT_FALSE(ButtonOf("lodBtns2").interactable);
  EXPECT_TRUE(ShownSelf("needText1"));
  EXPECT_TRUE(ShownSelf("needText2"));
  EXPECT_FALSE(ButtonOf("specialLodBtns0").interactable);
  EXPECT_FALSE(ButtonOf("specialLodBtns1").interactable);
  EXPECT_EQ(TextOf("playTimeText0").text, "0 / 60");
  EXPECT_EQ(TextOf("playTimeText1").text, "0 / 60");
}

TEST_F(LevelsTest, UnlocksFollowClearsAndPlayTime) {
  // The table follows four rules: Normal needs one clear, Hard two, and each bonus level needs the
  // clears of its namesake index plus 60 units of play time. So 1/59 opens Normal but no bonus
  // level, while 1/60 opens the first one as well.
  struct Case {
    int lodClear, playTime;
    bool normal, hard, bonus1, bonus2;
  } cases[] = {
      {0, 60, false, false, false, false},
      {1, 60, true, false, true, false},
      {1, 59, true, false, false, false},
      {2, 60, true, true, true, true},
      {2, 10, true, true, false, false},
  };
  for (const Case& c : cases) {
    // Both keys are written in every round of the loop, so no value is left over from the case
    // before. They must be in the store before Boot builds the scene that reads them.
    Store().SetInt("LodClear", c.lodClear);
    Store().SetInt("TotalPlayTime", c.playTime);
    Boot();
    Press("lodBtn");
    std::string label = std::to_string(c.lodClear) + "/" + std::to_string(c.playTime);
    EXPECT_EQ(ButtonOf("lodBtns1").interactable, c.normal) << label;
    EXPECT_EQ(ButtonOf("lodBtns2").interactable, c.hard) << label;
    EXPECT_EQ(ButtonOf("specialLodBtns0").interactable, c.bonus1) << label;
    EXPECT_EQ(ButtonOf("specialLodBtns1").interactable, c.bonus2) << label;
    EXPECT_EQ(ShownSelf("needText1"), !c.normal) << label;
    EXPECT_EQ(ShownSelf("needText2"), !c.hard) << label;
    // A greyed bonus level says what opens it.
    EXPECT_EQ(ShownSelf("specialNeedText0"), !c.bonus1) << label;
    EXPECT_EQ(ShownSelf("specialNeedText1"), !c.bonus2) << label;
  }
}

TEST_F(LevelsTest, ClearsRaiseTheUnlockCountOnly) {
  // The expected value is the larger of the stored count and the cleared level plus one. Clearing
  // level 1 with 1 stored gives 2; clearing level 0 with 2 stored keeps 2, so replaying an easy
  // level takes nothing away.
  struct Case {
    int stored, clearedLevel, expected;
  } cases[] = {{0, 0, 1}, {1, 1, 2}, {2, 0, 2}, {1, 0, 1}};
  for (const Case& c : cases) {
    Store().SetInt("LodClear", c.stored);
    Boot();
    // Set after Boot and past the buttons, so that a level can be cleared whatever the stored
    // unlocks allow.
    GM().lodIndex = c.clearedLevel;
    GM().ClearAllRound();
    EXPECT_EQ(Store().GetInt("LodClear"), c.expected) << c.stored << " " << c.clearedLevel;
  }
}

TEST_F(LevelsTest, ChoosingALevelAppliesStoresAndClosesThePanel) {
  // Two clears make the Hard button usable; without them the press further down would do nothing.
  Store().SetInt("LodClear", 2);
  Boot();
  Press("lodBtn");
  EXPECT_TRUE(ShownSelf("lodChangePanel"));
  EXPECT_FALSE(ShownSelf("gameStartBtn"));
  EXPECT_EQ(Time::TargetFrameRate(), 10);
  // Drops the click of opening the panel, so the count below covers the choice alone.
  engine.Audio().ClearPlayed();
  Press("lodBtns2");
  GameManager& gm = GM();
  EXPECT_EQ(gm.lodIndex, 2);
  EXPECT_EQ(TextOf("lodText").text, "Hard");
  EXPECT_EQ(TextOf("inGameLodText").text, "Hard");
  EXPECT_EQ(TextOf("totalRoundText").text, "/50");
  EXPECT_EQ(Store().GetInt("LastSelectLodIndex"), 2);
  // The default of -1 tells a stored 0 apart from a key that was never written.
  EXPECT_EQ(Store().GetInt("IsSpecialMode", -1), 0);
  EXPECT_EQ(Plays("btnSound2"), 2);  // once for the choice, once for closing
  EXPECT_FALSE(ShownSelf("lodChangePanel"));
  EXPECT_TRUE(ShownSelf("gameStartBtn"));
}

TEST_F(LevelsTest, AnInvalidLevelOnlyClosesThePanel) {
  Store().SetInt("IsSpecialMode", 1);
  Boot();
  // A level other than 0 shows that the bad index leaves the choice alone instead of resetting it.
  GM().lodIndex = 1;
  Press("lodBtn");
  // The levels are 0 to 2, so 3 is the first index past the end. No button carries it, hence the
  // direct call. The mode key still ends at 0, while no level is stored.
  GM().LODChangeBtn(3);
  EXPECT_EQ(GM().lodIndex, 1);
  EXPECT_EQ(Store().GetInt("IsSpecialMode", -1), 0);
  EXPECT_FALSE(Store().HasKey("LastSelectLodIndex"));
  EXPECT_FALSE(ShownSelf("lodChangePanel"));
}

TEST_F(LevelsTest, TheChosenBonusLevelSurvivesARestart) {
  // The second bonus level needs both two clears and 60 units, so both are stored before Boot.
  Store().SetInt("LodClear", 2);
  Store().SetInt("TotalPlayTime", 60);
  Boot();
  Press("lodBtn");
  Press("specialLodBtns1");
  EXPECT_TRUE(GM().isSpecialMode);
  EXPECT_EQ(Store().GetInt("IsSpecialMode"), 1);
  EXPECT_EQ(Store().GetInt("LastSelectLodIndex"), 1);
  ReloadNow();
  // GM() is asked again because the reload made a new manager; what it holds now can only have
  // come from the store.
  EXPECT_TRUE(GM().isSpecialMode);
  EXPECT_EQ(GM().lodIndex, 1);
  EXPECT_EQ(TextOf("lodText").text, "Bonus2");
  EXPECT_EQ(TextOf("totalRoundText").text, "/40");
}

TEST_F(LevelsTest, SpecialModeNeedsSixtyUnitsAtStart) {
  Store().SetInt("IsSpecialMode", 1);
  Store().SetInt("LastSelectLodIndex", 1);
  // One unit short of the 60. The stored index 1 is kept but read from the normal list, so the
  // text is "Normal" and not "Bonus2".
  Store().SetInt("TotalPlayTime", 59);
  Boot();
  EXPECT_FALSE(GM().isSpecialMode);
  EXPECT_EQ(TextOf("lodText").text, "Normal");
}

TEST_F(LevelsTest, AStoredSpecialHardFallsBackWithoutCrashing) {
  // The controls never store it; a hand-edited store might.
  Store().SetInt("IsSpecialMode", 1);
  // Special mode has just levels 0 and 1, so 2 is out of range. The 60 units stored below make
  // sure that play time is not what turns it down.
  Store().SetInt("LastSelectLodIndex", 2);
  Store().SetInt("TotalPlayTime", 60);
  Boot();
  EXPECT_EQ(GM().lodIndex, 0);
  // The same bad index through the selection call: the level stays 0 and the panel ends up closed.
  GM().SpecialRoundSelectBtn(2);
  EXPECT_EQ(GM().lodIndex, 0);
  EXPECT_FALSE(ShownSelf("lodChangePanel"));
}

// Both modes use index 1 here, so the mode alone decides which of the two marks may show.
TEST_F(LevelsTest, TheCheckMarkBelongsToTheCurrentModesSet) {
  Store().SetInt("LodClear", 2);
  Store().SetInt("TotalPlayTime", 60);
  Store().SetInt("IsSpecialMode", 1);
  Store().SetInt("LastSelectLodIndex", 1);
  Boot();
  Press("lodBtn");
  EXPECT_TRUE(ShownSelf("specialCheckImgs1"));
  EXPECT_FALSE(ShownSelf("checkImgs1"));
  Press("lodExitBtn");
  EXPECT_FALSE(ShownSelf("specialCheckImgs1"));
  Press("lodBtns1");  // not open: nothing (the panel is hidden)
  // The direct call works with the panel closed and switches to normal level 1, so the next
  // opening has to mark the other set.
  GM().LODChangeBtn(1);
  Press("lodBtn");
  EXPECT_TRUE(ShownSelf("checkImgs1"));
  EXPECT_FALSE(ShownSelf("specialCheckImgs1"));
}

}  // namespace
}  // namespace fixture
