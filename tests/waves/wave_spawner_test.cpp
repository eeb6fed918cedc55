/*
 * Runs whole waves on a board with straight roads and checks spawning, the end of a wave or run,
 * drops, saved progress and health bars. Starting a wave moves to the next entry of the wave list,
 * and a timed routine then takes one letter per step and spawns that enemy on each open road. A
 * wave ends only when the routine has finished and no enemy is left, whether killed or leaked, so
 * tests advance frames and then clear the board. Enemy, bar and wave state are shared through the
 * board's controllers.
 */
#include <gtest/gtest.h>

#include "fixtures/combat_world.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/rect_transform.h"
#include "platform/random.h"
#include "waves/hp_bar.h"
#include "waves/way_line.h"

namespace {

// A board with one straight road per road of the level, `length` tiles each.
struct WaveBoard : CombatWorld {
  explicit WaveBoard(int lod = 0, std::map<std::string, EnemyStats> kinds = {{"A", {}}}, int length = 6)
      : CombatWorld(std::move(kinds)) {
    // Index order is the road order: +Z, -Z, -X, +X. Tiles along x need shape 2 and those along z
    // shape 1, or the walk would stop or turn at once. All four arms are laid even when the level
    // opens fewer.
    const int dx[4] = {0, 0, -1, 1}, dz[4] = {1, -1, 0, 0};
    for (int r = 0; r < 4; ++r)
      for (int i = 1; i <= length; ++i) Road(mid + dx[r] * i, mid + dz[r] * i, dx[r] ? 2 : 1);
    StartPaths(lod);
    gm->health = gm->maxHealth = 10;
    gm->waveIsStart = true;
  }
  // Wave n reads entry n, and starting raises currentWave first, so the list needs an unused entry
  // 0.
  void StartWave(std::vector<std::string> w) {
    ws->waves = std::move(w);
    ws->TestEnemySpawn();
  }
  // This counts enemies on the board now, not all spawned so far: a killed or leaked one leaves
  // the list.
  int Spawned() const { return static_cast<int>(ws->enemies.size()); }
  void KillAll() {
    // A copy is walked because each kill removes its enemy from the live list, which would break
    // the iteration.
    auto list = ws->enemies;
    for (const auto& r : list)
      if (r) r->GetComponent<EnemyMove>()->TakeDamage(100000, 1, 0);
  }
};

TEST(WaveSpawner, StepIntervalFollowsPlaySpeed) {
  // Ticks come every 0.05 game seconds (two 30 fps frames); the timer gains
  // 0.05 x play speed per tick and a step needs 0.1.
  for (auto [speed, framesPerStep] : std::vector<std::pair<float, int>>{{1, 4}, {2, 2}, {4, 2}}) {
    WaveBoard w;
    w.gm->playSpeed = speed;
    w.StartWave({"", "AAAA"});
    std::vector<int> stepFrames;
    for (int f = 1; f <= 30 && w.ws->isMakeState; ++f) {
      int before = w.Spawned();
      w.Frames(1);
      // The frame is recorded before the loop tests isMakeState, so the last spawn counts even if
      // it ends the spawning in the same frame.
      if (w.Spawned() > before) stepFrames.push_back(f);
    }
    ASSERT_EQ(stepFrames.size(), 4u) << "speed " << speed;
    // Only gaps between steps are compared, since the wait before the first step may differ.
    for (size_t i = 1; i < stepFrames.size(); ++i)
      EXPECT_EQ(stepFrames[i] - stepFrames[i - 1], framesPerStep) << "speed " << speed;
  }
}

TEST(WaveSpawner, EveryStepSpawnsOnEveryRoad) {
  WaveBoard w(2);
  w.StartWave({"", "AAAAA"});
  EXPECT_TRUE(w.ws->isMakeState);
  EXPECT_EQ(w.ws->currentWave, 1);
  w.Seconds(1.0);
  EXPECT_FALSE(w.ws->isMakeState);
  // Five letters on four roads give 20. The number holds only because none has reached the base
  // within the second.
  ASSERT_EQ(w.Spawned(), 20);
  // Each road's enemies start on its far end, raised by the spawn height.
  std::map<int, int> perRoad;
  for (const auto& r : w.ws->enemies) {
    EnemyMove* e = r->GetComponent<EnemyMove>();
    perRoad[e->roadNum] += 1;
  }
  EXPECT_EQ(perRoad, (std::map<int, int>{{0, 5}, {1, 5}, {2, 5}, {3, 5}}));
  EXPECT_EQ(w.hp->hpBarList.size(), 20u);
}

TEST(WaveSpawner, SpawnsAtTheFarEndTowardsTheTileBefore) {
  EnemyStats still;
  // Speed 0 keeps the enemy where it was spawned, so the position can be compared exactly:
  // waypoint 3 at z 53, heading for waypoint 2 at z 52 at the same height.
  still.startMoveSpeed = 0;
  WaveBoard w(0, {{"A", still}}, 3);
  w.StartWave({"", "A"});
  w.Seconds(0.2);
  ASSERT_EQ(w.Spawned(), 1);
  EnemyMove* e = w.ws->enemies[0]->GetComponent<EnemyMove>();
  EXPECT_EQ(e->transform().Position(), glm::vec3(50, 0.45f, 53));
  EXPECT_EQ(e->targetNum, 2);
  EXPECT_EQ(e->targetPos, glm::vec3(50, 0.45f, 52));
}

TEST(WaveSpawner, BestWaveOnlyRises) {
  WaveBoard w;
  KeyValueStore& store = w.engine.Store();
  w.StartWave({"", "A", "A", "A"});
  EXPECT_FALSE(store.HasKey("BestWave"));
  // Each wave must have spawned and been cleared before the next start. The record reads 2 once
  // wave 2 has begun; a stored 9 is then left alone by wave 3.
  w.Seconds(0.3);
  w.KillAll();
  w.ws->TestEnemySpawn();
  EXPECT_EQ(store.GetInt("BestWave"), 2);
  store.SetInt("BestWave", 9);
  w.Seconds(0.3);
  w.KillAll();
  w.ws->TestEnemySpawn();
  EXPECT_EQ(store.GetInt("BestWave"), 9);
}

TEST(WaveSpawner, LastEnemyEndsTheWaveOrTheRun) {
  WaveBoard w;
  w.ws->finalWave = 2;
  w.StartWave({"", "AA", "A"});
  w.Frames(6);  // first step only
  ASSERT_EQ(w.Spawned(), 1);
  // The list is empty here but a letter is still to come. Ending on an empty list alone would cut
  // the wave short.
  w.KillAll();  // removed while spawning goes on: the wave stays
  EXPECT_TRUE(w.gm->waveIsStart);
  w.Seconds(0.5);
  ASSERT_EQ(w.Spawned(), 1);
  EXPECT_FALSE(w.ws->isMakeState);
  w.KillAll();
  EXPECT_FALSE(w.gm->waveIsStart);  // WaveFinish
  EXPECT_FALSE(w.gm->gameOver);

  // TestEnemySpawn only starts the spawning, so the wave flag is raised by hand. Wave 2 is the
  // final wave, and clearing it ends the run as a win instead of just the wave.
  w.gm->waveIsStart = true;
  w.ws->TestEnemySpawn();
  w.Seconds(0.5);
  EXPECT_TRUE(w.ws->waveIsEnded);
  w.KillAll();
  EXPECT_TRUE(w.gm->gameOver);  // ClearAllRound
  EXPECT_FALSE(w.gm->gameFail);
}

TEST(WaveSpawner, WaveEndsAfterTheLastLeak) {
  EnemyStats fast;
  // Two tiles at speed 30 take about 0.07 s and steps are about 0.13 s apart, so the first enemy
  // has leaked before the second appears. The wave must outlast that gap, and both leaks cost 1:
  // 10 becomes 8.
  fast.startMoveSpeed = 30;
  WaveBoard w(0, {{"A", fast}}, 2);
  w.StartWave({"", "AA"});
  w.Seconds(1.0);
  EXPECT_EQ(w.gm->health, 8);
  EXPECT_FALSE(w.gm->waveIsStart);
  EXPECT_EQ(w.ws->currentWave, 1);
}

TEST(WaveSpawner, UnknownLetterIsReportedAndSkipped) {
  WaveBoard w;
  w.StartWave({"", "AZA"});
  w.Seconds(0.5);
  // The pool tag is "Enemy" plus the letter. A failed lookup uses up its step, and the letters
  // after it still spawn.
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "Pool with tag EnemyZ doesn't exist."));
  EXPECT_EQ(w.Spawned(), 2);
  EXPECT_FALSE(w.ws->isMakeState);
}

TEST(WaveSpawner, MissingOrEmptyWaveStillEnds) {
  WaveBoard w;
  // Wave 1 lies past the end of the list, so it must be reported and treated as having no letters;
  // no kill or leak will come later to end it.
  w.StartWave({""});  // no entry for wave 1
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "Wave 1"));
  w.Frames(2);
  EXPECT_FALSE(w.ws->isMakeState);
  EXPECT_FALSE(w.gm->waveIsStart);
}

TEST(WaveSpawner, WaveWithNothingToSpawnEndsAfterItsStart) {
  // Started through the start-wave button, the end must come after
  // WaveStart has hidden the wave buttons, or they would stay hidden.
  WaveBoard w;
  w.gm->waveIsStart = false;
  w.gm->startWaveBtn = w.scene.CreateObject("startWaveBtn")->AddComponent<Button>();
  w.ws->waves = {""};
  w.gm->WaveStart();
  // The wave must still be running when WaveStart returns; the end comes in a later frame.
  EXPECT_TRUE(w.gm->waveIsStart);
  w.Frames(4);
  EXPECT_FALSE(w.gm->waveIsStart);
  EXPECT_EQ(w.ws->currentWave, 1);
  EXPECT_TRUE(w.gm->startWaveBtn->gameObject()->ActiveSelf());
  EXPECT_TRUE(w.ws->wayLine[0]->gameObject()->ActiveSelf());
}

TEST(WaveSpawner, PauseStopsSpawning) {
  WaveBoard w;
  w.StartWave({"", "AAAA"});
  w.Frames(4);
  int before = w.Spawned();
  // Ticks wait in game time, so a scale of 0 holds the routine while frames go on. The scale is
  // global and has to be put back for the remaining letters to spawn.
  Time::SetTimeScale(0);
  w.Frames(30);
  EXPECT_EQ(w.Spawned(), before);
  Time::SetTimeScale(1);
  w.Seconds(0.5);
  EXPECT_EQ(w.Spawned(), 4);
}

TEST(WaveSpawner, KillDropsFollowTheRoll) {
  // Replays the random stream: a drop happens exactly when the roll is
  // below the rate, gold in normal mode and gems in special mode.
  for (bool special : {false, true}) {
    WaveBoard w;
    w.gm->isSpecialMode = special;
    w.ws->getGoldRate = 30;
    Random::InitState(99);
    int expected = 0;
    // The expected count is drawn from the same seed that is set again below. This works only
    // while each call makes exactly one roll, as a second draw would shift the stream.
    for (int i = 0; i < 100; ++i) expected += Random::Range(0, 100) < 30;
    Random::InitState(99);
    int gold = w.gm->gold = 0;
    // The cap is raised so that no dropped gold is lost to it and the totals can match the rolls.
    w.gm->maxGold = 1000;
    SceneObject* someone = w.ws->gameObject();
    for (int i = 0; i < 100; ++i) special ? w.ws->GetGem(someone) : w.ws->GetGold(someone);
    EXPECT_EQ(w.gm->gold - gold, special ? 0 : expected);
    EXPECT_EQ(w.gm->extraGem, special ? expected : 0);
  }
}

TEST(WaveSpawner, RatesAndSavedWave) {
  WaveBoard w;
  w.ws->GetGoldRateSetting(8);
  // The value is added to a base rate of 30. The spawn interval below works the same way from a
  // base of 0.1.
  EXPECT_EQ(w.ws->getGoldRate, 38);
  w.ws->SettingInGameBetweenTime(0.2f);
  EXPECT_FLOAT_EQ(w.ws->GetInGameBetweenTime(), 0.3f);
  w.ws->currentWave = 17;
  w.ws->SaveCurrentWave(3);
  EXPECT_EQ(w.engine.Store().GetInt("CW3"), 17);
  w.ws->currentWave = 0;
  w.ws->LoadCurrentWave(3);
  EXPECT_EQ(w.ws->currentWave, 17);
  // Slot 4 was never saved, so loading it gives 0 rather than keeping the 17.
  w.ws->LoadCurrentWave(4);
  EXPECT_EQ(w.ws->currentWave, 0);
}

TEST(WaveSpawner, FailStopsAndClearsEnemies) {
  WaveBoard w;
  w.StartWave({"", "AAAA"});
  w.Frames(6);
  ASSERT_GT(w.Spawned(), 0);
  // The routine is stopped before the enemies are cleared; if it went on, the 30 frames below
  // would bring in new active ones.
  w.ws->StopRoutines();
  w.ws->EnemyListClear();
  w.Frames(30);
  for (const auto& r : w.ws->enemies) EXPECT_FALSE(r->ActiveSelf());
  for (const auto& b : w.hp->hpBarList) EXPECT_FALSE(b->ActiveSelf());
  EXPECT_TRUE(w.ws->isMakeState);  // the wave routine was stopped mid-way
}

}  // namespace

// Each bar sits over its own enemy, also after one from the middle of the
// list has gone.
TEST(WaveSpawner, HealthBarsFollowTheirEnemies) {
  // Level 2 opens four roads, so one enemy on each gives four bars in different places on the
  // screen.
  WaveBoard w(2);
  HPBar* layer = w.ws->hpBar.Get();
  ASSERT_NE(layer, nullptr);
  for (int road = 0; road < 4; ++road) w.Spawn('A', road);
  auto expectOver = [&](const char* when) {
    Camera* cam = layer->uiCam ? layer->uiCam.Get() : Camera::Main();
    ASSERT_NE(cam, nullptr);
    // The two lists are parallel: bar i belongs to enemy i, so a removal has to take the same
    // index from both.
    ASSERT_EQ(layer->enemyList.size(), layer->hpBarList.size());
    for (size_t i = 0; i < layer->enemyList.size(); ++i) {
      glm::vec3 screen = cam->WorldToScreenPoint(layer->enemyList[i]->EnemyObjPos());
      auto* rect = layer->hpBarList[i]->GetComponent<RectTransform>();
      ASSERT_NE(rect, nullptr);
      // Exact equality needs the bars to be placed after the enemies have moved in a frame; placed
      // before, they would lag one step behind.
      EXPECT_EQ(rect->anchoredPosition, glm::vec2(screen.x, screen.y)) << when << ", bar " << i;
    }
  };
  w.Frames(5);
  expectOver("walking");
  ASSERT_EQ(layer->enemyList.size(), 4u);
  // Removing index 1 moves the later entries down, so the enemy at 2 becomes 1. If only one list
  // shifted, the bars would sit over the wrong enemies.
  layer->enemyList[1]->TakeDamage(100000, 1, 0);
  w.Frames(5);
  ASSERT_EQ(layer->enemyList.size(), 3u);
  expectOver("after a death");
}
