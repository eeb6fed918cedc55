// The in-run panels the core switches: group upgrades bought with gold, the
// upgrade panel, the enemy panel and the overheat purchase's guards.
#include "fixtures/game_fixture.h"
#include "waves/wave_spawner.h"

namespace fixture {
namespace {

// Each test starts in a run just begun and between waves. Buttons are pressed where the player
// would press them, and GameManager is called directly where its own guard is being checked.
class RunPanelsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Boot();
    Press("gameStartBtn");
    // The start button plays btnSound2, which would otherwise be counted in a test's own Plays
    // checks.
    engine.Audio().ClearPlayed();
  }
};

TEST_F(RunPanelsTest, GroupUpgradesCostMoreWithEachLevel) {
  GameManager& gm = GM();
  gm.maxGold = 100;
  gm.gold = 30;
  // A level costs twice its number, so 30 gold pays for exactly five levels of group 2 and leaves
  // nothing.
  for (int level = 1; level <= 5; ++level) gm.DamageUpgrade(2);
  EXPECT_EQ(gm.damageUpgradeIndex, (std::vector<int>{0, 0, 5, 0}));
  EXPECT_EQ(gm.gold, 0);  // 2 + 4 + 6 + 8 + 10
  EXPECT_EQ(Plays("upgradeSound"), 5);
  gm.gold = 1;
  gm.FireRateUpgrade(0);  // costs 2
  EXPECT_EQ(gm.fireRateUpgradeIndex[0], 0);
  EXPECT_EQ(gm.gold, 1);
  EXPECT_EQ(Plays("lackSound"), 1);
  EXPECT_TRUE(ShownSelf("cyrText"));
}

TEST_F(RunPanelsTest, UpgradePanelTakesTheScreenAndBlocksTapsBriefly) {
  GameManager& gm = GM();
  // Opened first so that there is a build panel for the upgrade panel to close.
  Press("buildCanvasBtn");
  Press("upgradeCanvasBtn");
  EXPECT_TRUE(ShownSelf("upgradeCanvas"));
  EXPECT_TRUE(gm.upgradeCanvasOpen);
  EXPECT_FALSE(ShownSelf("buildCanvas"));
  EXPECT_EQ(SpriteOf("buildCanvasBtn"), "open");
  EXPECT_EQ(SpriteOf("upgradeCanvasBtn"), "uclose");
  for (const char* b : {"startWaveBtn", "zoomInAndOut", "pauseBtn", "fastModeBtn"}) EXPECT_FALSE(ShownSelf(b)) << b;
  Press("upgradeCanvasBtn");
  EXPECT_FALSE(ShownSelf("upgradeCanvas"));
  EXPECT_EQ(SpriteOf("upgradeCanvasBtn"), "uopen");
  for (const char* b : {"startWaveBtn", "zoomInAndOut", "pauseBtn", "fastModeBtn"}) EXPECT_TRUE(ShownSelf(b)) << b;
  // The panel is already hidden, but its flag stays set for a moment, so this must be checked
  // before game time moves on.
  EXPECT_TRUE(gm.upgradeCanvasOpen);
  StepGameSeconds(0.1);
  EXPECT_FALSE(gm.upgradeCanvasOpen);
}

TEST_F(RunPanelsTest, EnemyPanelOnlyBetweenWaves) {
  GameManager& gm = GM();
  Press("buildCanvasBtn");
  Press("enemyCanvasBtn");
  EXPECT_TRUE(ShownSelf("enemyCanvas"));
  EXPECT_TRUE(gm.enemyCanvasOpen);
  EXPECT_FALSE(ShownSelf("buildCanvas"));
  for (const char* b : {"startWaveBtn", "zoomInAndOut", "pauseBtn", "fastModeBtn"}) EXPECT_FALSE(ShownSelf(b)) << b;
  Press("enemyCanvasBtn");
  EXPECT_FALSE(ShownSelf("enemyCanvas"));
  for (const char* b : {"startWaveBtn", "zoomInAndOut", "pauseBtn", "fastModeBtn"}) EXPECT_TRUE(ShownSelf(b)) << b;

  // From here a wave runs. The method is called directly, after clearing the sounds, to show that
  // it returns without opening the panel or clicking.
  Press("startWaveBtn");
  engine.Audio().ClearPlayed();
  gm.EnemyCanvasActiveChange();
  EXPECT_FALSE(ShownSelf("enemyCanvas"));
  EXPECT_EQ(Plays("btnSound2"), 0);
}

TEST_F(RunPanelsTest, ClosingTheUpgradePanelDuringAWaveCannotStartAnother) {
  GameManager& gm = GM();
  WaveSpawner* ws = WaveSpawner::Inst.Get();
  Press("startWaveBtn");
  StepGameSeconds(1);
  ASSERT_EQ(ws->currentWave, 1);
  // Baseline for the last check. It must not be zero, or an unchanged count would prove little.
  size_t enemies = ws->enemies.size();
  ASSERT_GT(enemies, 0u);
  Press("upgradeCanvasBtn");
  Press("upgradeCanvasBtn");
  // Closing the panel between waves brings this button back; during a wave it has to stay hidden
  // while pauseBtn returns.
  EXPECT_FALSE(ShownSelf("startWaveBtn"));
  EXPECT_TRUE(ShownSelf("pauseBtn"));
  gm.WaveStart();  // refused while the wave runs
  EXPECT_EQ(ws->currentWave, 1);
  EXPECT_EQ(ws->enemies.size(), enemies);
}

TEST_F(RunPanelsTest, TheEnemyPanelOverTheBuildPanelLeavesTheBoardFreeAfterwards) {
  GameManager& gm = GM();
  Press("buildCanvasBtn");
  ASSERT_TRUE(gm.GetBuildPanelOpen());
  Press("enemyCanvasBtn");
  EXPECT_FALSE(ShownSelf("buildCanvas"));
  // Hiding the build panel through another panel must also clear its open flag, which is read here
  // after a short delay.
  StepGameSeconds(0.1);
  EXPECT_FALSE(gm.GetBuildPanelOpen());
  Press("enemyCanvasBtn");
  EXPECT_TRUE(gm.CamCanMoveCheck());
}

TEST_F(RunPanelsTest, OverheatNeedsAWaveAndGold) {
  GameManager& gm = GM();
  gm.SelectedTurretOverHeat();  // between waves: nothing at all
  EXPECT_EQ(Plays("lackSound"), 0);
  EXPECT_EQ(gm.gold, 10);
  // Set by hand, so the wave guard passes without any enemies and the gold check is what refuses.
  gm.waveIsStart = true;
  gm.gold = 0;
  gm.SelectedTurretOverHeat();
  EXPECT_EQ(Plays("lackSound"), 1);
  EXPECT_TRUE(gm.overHeatTurret.empty());
}

}  // namespace
}  // namespace fixture
