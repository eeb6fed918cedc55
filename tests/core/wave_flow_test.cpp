// Wave flow and run outcome: the gem reward, the result panels, the extra
// reward, play speed, pause, giving up, the black-market gate and the way
// back to the menu.
#include "fixtures/game_fixture.h"
#include "waves/wave_spawner.h"

namespace fixture {
namespace {

// There is no SetUp here: each test boots for itself, because several put values such as GEM or
// BestWave in the store before the game starts. Waves are mostly not played out; counters and wave
// numbers are written directly and the outcome methods called, so the expected figures can be
// worked out by hand.
class WaveFlowTest : public GameFixture {
 protected:
  // A wave spawner the pause panel can read the wave number from.
  void BootWithSpawner() {
    Boot([](Scene& s) { s.CreateObject("WaveSpawner")->AddComponent<WaveSpawner>(); });
  }
  // Gold, mineral and gas go into the amounts used during the run, not into what the player holds,
  // so GM().gold is unaffected.
  void SetStats(int kills, int gold, int turrets, int buildings, int mineral, int gas) {
    GameManager& gm = GM();
    gm.killCount = kills;
    gm.useGold = gold;
    gm.buildTCount = turrets;
    gm.buildBCount = buildings;
    gm.useMineral = mineral;
    gm.useGas = gas;
  }
};

// The first four rows share a base of 102.5, and the fraction is dropped last: a fail gives 102, a
// special fail 102.5 x 2 = 205. Clearing doubles too and then adds 100, so a clear gives 205 + 100
// = 305 and a special clear 410 + 100 = 510. Kills count half each, which makes 7 kills worth 3
// and a single kill worth 0.
TEST_F(WaveFlowTest, GemRewardFormula) {
  struct Case {
    int kills, gold, turrets, buildings, mineral, gas;
    bool special, clear;
    int reward;
  } cases[] = {
      {100, 50, 10, 5, 30, 21, false, true, 305},
      {100, 50, 10, 5, 30, 21, false, false, 102},
      {100, 50, 10, 5, 30, 21, true, true, 510},
      {100, 50, 10, 5, 30, 21, true, false, 205},
      {7, 0, 0, 0, 0, 0, false, false, 3},
      {1, 0, 0, 0, 0, 0, false, false, 0},
      {0, 0, 0, 0, 0, 0, true, true, 100},  // doubling comes before the clear bonus
  };
  for (const Case& c : cases) {
    // Written again before every boot, since the previous case left its own total in the store.
    Store().SetInt("GEM", 40);
    Boot();
    Press("gameStartBtn");
    SetStats(c.kills, c.gold, c.turrets, c.buildings, c.mineral, c.gas);
    GM().isSpecialMode = c.special;
    if (c.clear)
      GM().ClearAllRound();
    else
      GM().RoundFail();
    EXPECT_EQ(GM().rewardGem, c.reward) << c.kills << (c.special ? " special" : "") << (c.clear ? " clear" : " fail");
    EXPECT_EQ(GM().gem, 40 + c.reward);
    EXPECT_EQ(Store().GetInt("GEM"), 40 + c.reward);
    EXPECT_EQ(TextOf(c.clear ? "MainUI/clearCanvas/gemText" : "MainUI/failCanvas/gemText").text,
              std::to_string(c.reward));
  }
}

TEST_F(WaveFlowTest, FailPanelShowsTheRunAndFreesItsSlot) {
  Store().SetInt("BestWave", 12);
  Store().SetInt("HaveSaveFile2", 1);
  Store().SetInt("FileNum2", 3);
  BootWithSpawner();
  Press("gameStartBtn");
  GameManager& gm = GM();
  // Ties the run to slot 2, which was stored above as taken with age 3. Failing must clear both
  // the taken mark and the age of that slot.
  gm.indexOfSaveAndLoad = 2;
  // One below the stored best of 12, so the panel has to show two different numbers and leave the
  // best as it is.
  WaveSpawner::Inst->currentWave = 11;
  SetStats(9, 4, 3, 2, 5, 6);
  gm.RoundFail();
  EXPECT_TRUE(Shown("failCanvas"));
  EXPECT_FALSE(ShownSelf("mainCanvas"));
  EXPECT_EQ(TextOf("MainUI/failCanvas/killText").text, "9Kill");
  EXPECT_EQ(TextOf("MainUI/failCanvas/buildText").text, "3T/2B");
  EXPECT_EQ(TextOf("MainUI/failCanvas/goldText").text, "x4");
  EXPECT_EQ(TextOf("MainUI/failCanvas/mineralText").text, "x5");
  EXPECT_EQ(TextOf("MainUI/failCanvas/gasText").text, "x6");
  EXPECT_EQ(TextOf("MainUI/failCanvas/curText").text, "11");
  EXPECT_EQ(TextOf("MainUI/failCanvas/bestText").text, "12");
  EXPECT_EQ(Store().GetInt("HaveSaveFile2"), 0);
  EXPECT_EQ(Store().GetInt("FileNum2"), 0);
  EXPECT_EQ(Time::TargetFrameRate(), 10);
  EXPECT_EQ(Plays("failSound"), 1);
}

TEST_F(WaveFlowTest, ARunEndsOnlyOnce) {
  Boot();
  Press("gameStartBtn");
  // Ten kills pay 5 gems on a fail. A clear accepted afterwards would pay 5 x 2 + 100 = 110 more,
  // so a total of 5 shows that the later calls did nothing.
  SetStats(10, 0, 0, 0, 0, 0);
  GM().RoundFail();
  GM().HealthTextChange(-3);  // a second leak in the same frame
  GM().ClearAllRound();
  EXPECT_EQ(GM().gem, 5);
  EXPECT_FALSE(ShownSelf("clearCanvas"));
  EXPECT_EQ(Plays("failSound"), 1);
}

TEST_F(WaveFlowTest, ClearRecordsTheLevelAndShowsTheWaves) {
  Store().SetInt("BestWave", 30);
  BootWithSpawner();
  Press("gameStartBtn");
  // Fewer waves than the stored best, so the current and best texts can't be mixed up unnoticed.
  WaveSpawner::Inst->currentWave = 25;
  GM().ClearAllRound();
  EXPECT_EQ(Store().GetInt("LodClear"), 1);
  EXPECT_TRUE(Shown("clearCanvas"));
  EXPECT_FALSE(GM().gameFail);
  EXPECT_EQ(TextOf("MainUI/clearCanvas/curText").text, "25");
  EXPECT_EQ(TextOf("MainUI/clearCanvas/bestText").text, "30");
  EXPECT_EQ(Plays("clearSound"), 1);
}

TEST_F(WaveFlowTest, ExtraRewardBoxShowsGemsOrPlayTime) {
  Store().SetInt("TotalPlayTime", 5);
  Boot();
  Press("gameStartBtn");
  GM().thisRoundPlayTime = 2;
  GM().ClearAllRound();
  EXPECT_EQ(Store().GetInt("TotalPlayTime"), 7);
  // The run's time has been moved into the total, 5 + 2 = 7, and reset, yet the panel below still
  // shows 2: the text depends on the value from before the reset.
  EXPECT_EQ(GM().thisRoundPlayTime, 0);
  EXPECT_EQ(SpriteOf("MainUI/clearCanvas/extraReward/extraImg"), "watch");
  EXPECT_EQ(TextOf("MainUI/clearCanvas/extraReward/extraValueText").text, "2");
  EXPECT_EQ(TextOf("MainUI/clearCanvas/extraReward/extraCaptionText").text, "x 30 s");

  // The clear above paid gems into the store, so the total is zeroed before the reload to let the
  // next check start from nothing.
  Store().SetInt("GEM", 0);
  ReloadNow();
  Press("gameStartBtn");
  GM().isSpecialMode = true;
  GM().extraGem = 6;
  GM().RoundFail();
  EXPECT_EQ(GM().gem, 6 + GM().rewardGem);  // extra gems are paid beside the formula
  EXPECT_EQ(GM().rewardGem, 0);
  EXPECT_EQ(Store().GetInt("TotalPlayTime"), 7);  // special runs add no play time
  EXPECT_EQ(SpriteOf("MainUI/failCanvas/extraReward/extraImg"), "gem");
  EXPECT_EQ(TextOf("MainUI/failCanvas/extraReward/extraValueText").text, "6");
  EXPECT_EQ(TextOf("MainUI/failCanvas/extraReward/extraCaptionText").text, "gems found");
}

TEST_F(WaveFlowTest, SpeedCyclesAndIsRestoredAtTheNextRun) {
  Boot();
  Press("gameStartBtn");
  const char* sprites[] = {"x2", "x4", "x1"};
  float speeds[] = {2, 4, 1};
  for (int i = 0; i < 3; ++i) {
    Press("fastModeBtn");
    EXPECT_EQ(GM().playSpeed, speeds[i]);
    EXPECT_EQ(SpriteOf("fastModeBtn"), sprites[i]);
    // The store keeps the position in the cycle, not the multiplier: 1 for x2, 2 for x4 and 0 for
    // x1.
    EXPECT_EQ(Store().GetInt("PlaySpeed", -1), (i + 1) % 3);
  }
  EXPECT_EQ(Plays("btnSound2"), 1);  // only the start button: speed changes are silent
  // Leaves x2 stored. After the reload the title runs at 1, and the saved speed comes back when
  // the run starts.
  Press("fastModeBtn");
  ReloadNow();
  EXPECT_EQ(GM().playSpeed, 1);
  Press("gameStartBtn");
  EXPECT_EQ(GM().playSpeed, 2);
  EXPECT_EQ(SpriteOf("fastModeBtn"), "x2");
  // Play speed is held apart from the engine's time scale, which stays at 1 even at x2.
  EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(WaveFlowTest, PauseStopsTimeAndOffersSaveOnlyBetweenWaves) {
  BootWithSpawner();
  Press("gameStartBtn");
  Press("pauseBtn");
  EXPECT_TRUE(GM().gamePaused);
  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_FALSE(ShownSelf("mainCanvas"));
  EXPECT_TRUE(ButtonOf("saveBtn").interactable);
  Press("resumeBtn");
  EXPECT_FALSE(GM().gamePaused);
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_TRUE(ShownSelf("mainCanvas"));

  // With a wave running the panel still opens, but saving is off, in line with NewSaveInfo, which
  // refuses during a wave.
  GM().waveIsStart = true;
  Press("pauseBtn");
  EXPECT_FALSE(ButtonOf("saveBtn").interactable);
}

TEST_F(WaveFlowTest, GiveUpIsUsableFromWaveTen) {
  BootWithSpawner();
  Press("gameStartBtn");
  WaveSpawner::Inst->currentWave = 9;
  Press("pauseBtn");
  EXPECT_FALSE(ButtonOf("giveUpBtn").interactable);
  // Pressing a button that is not interactable has no effect, so the run goes on.
  Press("giveUpBtn");
  EXPECT_FALSE(GM().gameOver);
  Press("resumeBtn");

  // Changed while the panel is closed, then the panel is opened again to show the button's new
  // state.
  WaveSpawner::Inst->currentWave = 10;
  Press("pauseBtn");
  EXPECT_TRUE(ButtonOf("giveUpBtn").interactable);
  // Closing and reopening the panel must not lose the button's usable state.
  Press("resumeBtn");
  Press("pauseBtn");
  EXPECT_TRUE(ButtonOf("giveUpBtn").interactable);
  Press("giveUpBtn");
  EXPECT_TRUE(GM().gameFail);
  EXPECT_FALSE(GM().gamePaused);
  EXPECT_FALSE(ShownSelf("pauseCanvas"));
  // Giving up from a paused game also has to lift the pause, or the fail panel would appear with
  // time still stopped.
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_TRUE(Shown("failCanvas"));
}

TEST_F(WaveFlowTest, MenuFromThePausePanelRestoresTimeAndReloads) {
  Boot();
  Press("gameStartBtn");
  GM().gold = 3;
  GM().thisRoundPlayTime = 4;
  Press("pauseBtn");
  Press("pauseMenuBtn");
  EXPECT_TRUE(GM().isGoMenu);
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_EQ(Time::TargetFrameRate(), 30);
  // This reference turns empty once the old manager is destroyed, which proves a real reload.
  // Later checks call GM() again because it then returns a new object.
  Ref<GameManager> old(&GM());
  StepGameSeconds(1.2);  // the fade out, then the load
  EXPECT_FALSE(old);
  EXPECT_FALSE(GM().gameStart);
  EXPECT_EQ(GM().gold, 10);
  EXPECT_EQ(Store().GetInt("TotalPlayTime"), 0);  // leaving pays nothing
  EXPECT_EQ(Store().GetInt("GEM"), 0);
  EXPECT_TRUE(Shown("beforeStartCanvas"));
}

TEST_F(WaveFlowTest, WaveStartAndFinishSwapTheBuildPhaseButtons) {
  Boot();
  Press("gameStartBtn");
  GameManager& gm = GM();
  // The flag and the object are set by hand so that starting the wave finds an open enemy panel to
  // close.
  gm.enemyCanvasOpen = true;
  Obj("enemyCanvas")->SetActive(true);
  Press("startWaveBtn");
  EXPECT_TRUE(gm.waveIsStart);
  EXPECT_TRUE(gm.waveStartBtn);
  EXPECT_FALSE(ShownSelf("startWaveBtn"));
  EXPECT_FALSE(ShownSelf("buildCanvasBtn"));
  EXPECT_FALSE(ShownSelf("enemyCanvas"));
  EXPECT_FALSE(gm.enemyCanvasOpen);
  EXPECT_EQ(Plays("btnSound1"), 1);
  StepGameSeconds(0.1);
  EXPECT_FALSE(gm.waveStartBtn);

  gm.canBuildCount = 0;
  // Income of 3 on 19 gold would make 22, but the balance stops at 20. The text still announces
  // the full +3.
  gm.gold = 19;
  gm.incGold = 3;
  gm.WaveFinish();
  EXPECT_FALSE(gm.waveIsStart);
  EXPECT_EQ(gm.canBuildCount, 1);
  EXPECT_EQ(gm.gold, 20);
  EXPECT_TRUE(ShownSelf("startWaveBtn"));
  EXPECT_TRUE(ShownSelf("buildCanvasBtn"));
  EXPECT_TRUE(ShownSelf("resText1"));
  EXPECT_EQ(TextOf("resText1").text, "+3");
}

TEST_F(WaveFlowTest, BlackMarketOpensEveryFourthWaveEnd) {
  Boot();
  Press("gameStartBtn");
  GameManager& gm = GM();
  // Turns the market on; without this call the count of finished waves does not move.
  gm.BlackMarketActive();
  // Put up by hand so that the market has an upgrade panel to close when it opens.
  Obj("upgradeCanvas")->SetActive(true);
  gm.upgradeCanvasOpen = true;
  for (int wave = 1; wave <= 3; ++wave) {
    gm.WaveStart();
    gm.WaveFinish();
    EXPECT_TRUE(ShownSelf("startWaveBtn")) << wave;
    EXPECT_FALSE(ShownSelf("blackMarketCanvas")) << wave;
  }
  // The fourth finished wave opens the market and sets the count back to 0. The start and build
  // buttons, which WaveFinish normally brings back, are held until the market is closed.
  gm.WaveStart();
  gm.WaveFinish();
  EXPECT_TRUE(ShownSelf("blackMarketCanvas"));
  EXPECT_TRUE(gm.blackMarketCanvasOpen);
  EXPECT_EQ(gm.blackMarketCount, 0);
  EXPECT_FALSE(ShownSelf("startWaveBtn"));
  EXPECT_FALSE(ShownSelf("buildCanvasBtn"));
  EXPECT_FALSE(ShownSelf("pauseBtn"));
  EXPECT_FALSE(ShownSelf("zoomInAndOut"));
  EXPECT_FALSE(ShownSelf("upgradeCanvas"));
  EXPECT_FALSE(gm.upgradeCanvasOpen);
  EXPECT_EQ(SpriteOf("upgradeCanvasBtn"), "uopen");

  Press("blackMarketDoneBtn");
  EXPECT_FALSE(gm.blackMarketCanvasOpen);
  for (const char* b : {"startWaveBtn", "buildCanvasBtn", "pauseBtn", "fastModeBtn", "upgradeCanvasBtn", "zoomInAndOut"})
    EXPECT_TRUE(ShownSelf(b)) << b;
}

TEST_F(WaveFlowTest, WithoutAMarketTheCountStandsStill) {
  Boot();
  Press("gameStartBtn");
  // Five finishes go past the fourth, where an active market would have opened.
  for (int wave = 0; wave < 5; ++wave) GM().WaveFinish();
  EXPECT_EQ(GM().blackMarketCount, 0);
  EXPECT_FALSE(ShownSelf("blackMarketCanvas"));
}

}  // namespace
}  // namespace fixture
