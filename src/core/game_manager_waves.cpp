/*
 * Runs the cycle from one wave to the next and ends the run. WaveStart and WaveFinish flip
 * waveIsStart, which the panels, overheating and saving all consult, and switch the wave buttons
 * and way lines. A run ends through RoundFail or ClearAllRound, both of which meet in EndRun;
 * gameOver lets only the first of them pay. Pausing stops time by setting the time scale to 0, so
 * each way out of a pause has to set it back to 1.
 */
#include "core/game_manager.h"

#include "core/clear_fail_canvas.h"
#include "core/instances.h"
#include "core/stored_keys.h"
#include "core/ui_refs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/scene_fader.h"

// GameManager: the wave cycle, the end of a run (clear or fail), play speed,
// pause and leaving to the menu.

void GameManager::ShowWayLines(bool active) {
  WaveSpawner* ws = Spawner();
  if (!ws) return;
  for (int r = 0; r < ws->GetWayPointsCount(); ++r) ws->WayLineActive(r, active);
}

void GameManager::WaveStart() {
  // One wave at a time: a second start would clear the live enemies.
  if (waveIsStart) return;
  // Entries of the last wave are dropped before waveIsStart is set, and SelectedTurretOverHeat
  // adds none until then, so both lists start level.
  overHeatTurret.clear();
  overHeatEffect.clear();
  StartRoutine(WaveStartBtnCo());
  ButtonSound1();
  PeneStateCheck();
  waveIsStart = true;
  CloseEnemyPanel();
  if (WaveSpawner* ws = Spawner()) ws->TestEnemySpawn();
  ButtonActiveCtrl(false);
  ShowWayLines(false);
  if (BuildManager* bm = Board()) bm->InCostChangeSetValueOne();
}

void GameManager::WaveFinish() {
  waveIsStart = false;
  ShowWayLines(true);
  canBuildCount = 1;
  // The wave income goes through the normal gain, so it is capped and what does not fit is counted
  // as lost.
  GoldTextChange(incGold);
  GoldIncBuildingCheck();
  RandResourseBuildingCheck();
  HospitalBuildingCheck();
  GetResTurnChange();
  // The market opens on every blackMarketOpenCount-th finished wave: with 3, the first two
  // finishes bring the wave buttons back, and the third opens the market and restarts the count.
  // The buttons are not brought back here in that case.
  if (!haveBlackMarket) {
    ButtonActiveCtrl(true);
  } else if (++blackMarketCount < blackMarketOpenCount) {
    ButtonActiveCtrl(true);
  } else {
    ui::SetShown(zoomInAndOut, false);
    ui::SetShown(blackMarketCanvas, true);
    ui::SetShown(upgradeCanvasBtn, false);
    ui::SetShown(pauseBtn, false);
    if (ui::IsShown(upgradeCanvas)) CloseUpgradePanelNow();
    blackMarketCanvasOpen = true;
    blackMarketCount = 0;
  }
  OverHeatTurretInit();
  if (BuildManager* bm = Board()) bm->RoundFinishReroll();
}

void GameManager::StopWaves() {
  if (WaveSpawner* ws = Spawner()) {
    ws->StopRoutines();
    ws->EnemyListClear();
  }
}

void GameManager::RoundFail() {
  // A second end of the same run (another leak in the same frame) must not pay twice.
  if (gameOver) return;
  // A fail during a pause has to lift it, or time would stay stopped behind the result panel.
  if (ui::IsShown(pauseCanvas)) {
    ui::SetShown(pauseCanvas, false);
    gamePaused = false;
    Time::SetTimeScale(1);
  }
  EndRun(false);
}

void GameManager::ClearAllRound() {
  if (gameOver) return;
  SetLodClearIndex(lodIndex);
  EndRun(true);
}

// What a clear and a fail do alike: the extra reward, the sound, the spawner
// stopped and the enemies cleared before anything is paid, the gem reward,
// the result panel and the freed save slot.
void GameManager::EndRun(bool clear) {
  AddExtraReward();
  if (SoundManager* s = Sound()) {
    if (clear)
      s->ClearSoundPlay();
    else
      s->FailSoundPlay();
  }
  StopWaves();
  Time::SetTargetFrameRate(10);
  if (!clear) gameFail = true;
  gameOver = true;
  waveIsStart = false;
  // Must come before FillResultPanel, which shows the rewardGem worked out here.
  SettingRewardGem(clear);
  const Ref<SceneObject>& panel = clear ? clearCanvas : failCanvas;
  ui::SetShown(panel, true);
  FillResultPanel(panel.Get());
  ui::SetShown(mainCanvas, false);
  FreeRunSlot();
}

void GameManager::SettingRewardGem(bool clear) {
  // With rewardGem 0, 40 kills, 30 gold, 5 turrets, 3 buildings, 7 mineral and 4 gas, the base is
  // 40 + 30 + 16 + 5 = 91, as 11 / 2 rounds down. A clear pays 191, a fail 45; in special mode the
  // base is 182, giving 282 or 91.
  int base = rewardGem + killCount + useGold + 2 * (buildTCount + buildBCount) + (useMineral + useGas) / 2;
  if (isSpecialMode) base *= 2;
  // The result replaces one of its own inputs, so a second call would build on the first reward.
  // The gameOver checks keep it to one call for a run.
  rewardGem = clear ? base + 100 : base / 2;
  gem += rewardGem;
  Store().SetInt("GEM", gem);
}

void GameManager::AddExtraReward() {
  if (isSpecialMode) {
    gem += extraGem;
    Store().SetInt("GEM", gem);
  } else {
    lastAddedPlayTime = thisRoundPlayTime;
    playTime += thisRoundPlayTime;
    Store().SetInt("TotalPlayTime", playTime);
    // Reset once it is in the total, so that the same play time is not added twice.
    thisRoundPlayTime = 0;
  }
}

void GameManager::FillResultPanel(SceneObject* panel) {
  if (!panel) return;
  if (ClearFailCanvas* cfc = panel->GetComponentInChildren<ClearFailCanvas>(true))
    cfc->SetTexts(rewardGem, killCount, buildTCount, buildBCount, useGold, useMineral, useGas);
}

// With the flag at 0 NewestSaveSlot passes the slot over, so an ended run cannot be continued, and
// the next save may take the slot.
void GameManager::FreeRunSlot() {
  Store().SetInt("HaveSaveFile" + std::to_string(indexOfSaveAndLoad), 0);
  Store().SetInt("FileNum" + std::to_string(indexOfSaveAndLoad), 0);
}

// The index must be 0, 1 or 2, as it picks both the speed and the button sprite. Only playSpeed is
// set; the time scale is left alone.
void GameManager::ApplyPlaySpeed(int index) {
  static const float kSpeeds[3] = {1, 2, 4};
  gameSpeedIndex = index;
  playSpeed = kSpeeds[index];
  const std::string* sprites[3] = {&play1xSprite, &play2xSprite, &play4xSprite};
  ui::SetSprite(fastModeBtn, *sprites[index]);
}

void GameManager::GameSpeedChange() {
  // Steps through 0, 1, 2 and back to 0, which is speed 1, 2, 4 and then 1 again.
  ApplyPlaySpeed(gameSpeedIndex == 0 ? 1 : gameSpeedIndex == 1 ? 2 : 0);
  Store().SetInt("PlaySpeed", gameSpeedIndex);
}

void GameManager::RestorePlaySpeed() {
  ApplyPlaySpeed(stored::PlaySpeed.Int());
}

void GameManager::PauseBtn() {
  ButtonSound2();
  gamePaused = ui::Toggle(pauseCanvas);
  if (WaveSpawner* ws = Spawner()) ws->HpBarCanvasActive(!gamePaused);
  if (ui::IsShown(enemyCanvas)) CloseEnemyPanel();
  if (ui::IsShown(turretCanvas)) TurretCanvasDeActive();
  if (ui::IsShown(buildingCanvas)) BuildingCanvasDeActive();
  if (gamePaused) {
    WaveSpawner* ws = Spawner();
    // Giving up opens from wave counter 10 on.
    if (ws && ws->currentWave > 9) ui::SetInteractable(giveUpBtn, true);
    // Matches NewSaveInfo, which refuses to save during a wave.
    ui::SetInteractable(saveBtn, !waveIsStart);
    Time::SetTimeScale(0);
  } else {
    Time::SetTimeScale(1);
  }
  ui::SetShown(mainCanvas, !ui::IsShown(pauseCanvas));
}

void GameManager::GoMenuBtn() {
  // Keeps SaveOnHide from saving while the run is being left.
  isGoMenu = true;
  StopWaves();
  ButtonSound2();
  if (BuildManager* bm = Board()) bm->ActiveGroundDeactive();
  // The pause left the time scale at 0, and it has to run again before the scene is reloaded.
  if (gamePaused) Time::SetTimeScale(1);
  Time::SetTargetFrameRate(30);
  if (SceneFader* fader = sf.Get())
    fader->RetryActiveScene();
  else
    Engine::Current().LoadScene(Engine::Current().ActiveSceneName());
}

void GameManager::ExitBtn() { Engine::Current().Quit(); }

TimedRoutine GameManager::WaveStartBtnCo() {
  waveStartBtn = true;
  co_await WaitForSeconds(0.05);
  waveStartBtn = false;
}

// The wait keeps board taps blocked for a moment after the panel closes. The flag is then cleared
// without looking at whether the panel has been opened again.
TimedRoutine GameManager::BuildPanelActiveFalseDelayCo() {
  co_await WaitForSeconds(0.05);
  buildPanelOpen = false;
}

TimedRoutine GameManager::UpgradeCanvasFalseDelayCo() {
  co_await WaitForSeconds(0.05);
  upgradeCanvasOpen = false;
}
