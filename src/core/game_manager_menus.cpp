/*
 * Opens and closes the title panels and keeps the in-run panels from covering each other. Title
 * panels go through TitlePanel, which shows the title buttons exactly when the panel is hidden. In
 * a run, opening the build panel closes the enemy, upgrade and info panels and hides the wave
 * controls. The flag buildPanelOpen is shared with the board selection and the camera check: it is
 * set at once on opening but cleared by a short routine after closing.
 */
#include "core/game_manager.h"

#include "core/instances.h"
#include "core/ui_refs.h"
#include "platform/engine.h"
#include "platform/time.h"

// GameManager: the title panels and the switching of the in-run panels.

void GameManager::CloseEnemyPanel() {
  ui::SetShown(enemyCanvas, false);
  enemyCanvasOpen = false;
}

// Clears upgradeCanvasOpen at once, whereas closing by the panel's own button in
// UpgradeCanvasActive leaves that to a delayed routine.
void GameManager::CloseUpgradePanelNow() {
  ui::SetShown(upgradeCanvas, false);
  MakeUpgradeBtnImgChange(false);
  upgradeCanvasOpen = false;
}

// Leaves buildPanelOpen as it is. A caller that wants the board to take taps again has to start
// BuildPanelActiveFalseDelayCo too, as EnemyCanvasActiveChange does.
void GameManager::CloseBuildPanelNow() {
  ui::SetShown(buildCanvas, false);
  MakeBuildBtnImgChange(false);
}

// The controls of the build phase that an open info panel covers. The
// start-wave button stays hidden while a wave runs or the market is open.
void GameManager::ShowWaveControls(bool active) {
  ui::SetShown(startWaveBtn, active && !waveIsStart && !blackMarketCanvasOpen);
  ui::SetShown(zoomInAndOut, active);
  ui::SetShown(pauseBtn, active);
  ui::SetShown(fastModeBtn, active);
}

void GameManager::ButtonsActiveChange(bool active) {
  ui::SetShown(shopBtn, active);
  ui::SetShown(upgStatsBtn, active);
  ui::SetShown(loadBtn, active);
  ui::SetShown(gameStartBtn, active);
  // NewestSaveSlot gives -1 when no slot holds a save, and then there is nothing to continue.
  ui::SetShown(continueBtn, active && NewestSaveSlot() >= 0);
  ui::SetShown(optionBtn, active);
  ui::SetShown(achievementsBtn, active);
  // Where the program cannot end itself (a browser tab) there is no Exit.
  ui::SetShown(exitBtn, active && Engine::Current().Caps().canQuit);
  ui::SetShown(titleTextImg, active);
  ui::SetShown(guideBtn, active);
  ui::SetShown(lodBtn, active);
}

// Sound, frame rate, title buttons, then the panel (with the gem counter
// where it belongs), in that order.
void GameManager::TitlePanel(const Ref<SceneObject>& panel, bool show, int frameRate, bool withGems) {
  ButtonSound2();
  Time::SetTargetFrameRate(frameRate);
  ButtonsActiveChange(!show);
  if (withGems) ui::SetShown(gemObj, show);
  ui::SetShown(panel, show);
}

void GameManager::OptionBtn() { TitlePanel(optionPanel, true, 30); }
void GameManager::OptionExitBtn() { TitlePanel(optionPanel, false, 10); }
void GameManager::GuideBtn() { TitlePanel(guidePanel, true, 30); }
void GameManager::GuideExitBtn() { TitlePanel(guidePanel, false, 10); }

void GameManager::AchievementsBtn() {
  if (ui::IsShown(missionCheckText)) {
    ui::SetShown(missionCheckText, false);
    missionCheck = false;
  }
  TitlePanel(achievementsPanel, true, 30);
}

void GameManager::AchievementsExitBtn() { TitlePanel(achievementsPanel, false, 10); }

void GameManager::ShopBtn() {
  TitlePanel(shopPanel, true, 30, true);
  // Besides drawing the gem count, this writes it to the store.
  GemTextChange();
}

void GameManager::ShopExitBtn() { TitlePanel(shopPanel, false, 10, true); }

void GameManager::UpgStatsBtn() {
  TitlePanel(upgStatsPanel, true, 10, true);
  GemTextChange();
}

void GameManager::UpgStatsExitBtn() { TitlePanel(upgStatsPanel, false, 10, true); }

void GameManager::NewLoadCanvasActive() {
  bool shown = ui::Toggle(newLoadCanvas);
  ButtonsActiveChange(!shown);
  ButtonSound2();
}

void GameManager::SoundActiveBtn() {
  SoundManager* s = Sound();
  if (!s) return;
  if (s->soundActive) {
    ui::SetSprite(soundActiveBtn, soundDeactiveSprite);
    s->SetSoundActive(false);
  } else {
    ui::SetSprite(soundActiveBtn, soundActiveSprite);
    s->SetSoundActive(true);
    // Played only after sound is back on, so that the click can be heard. Switching sound off
    // plays no click.
    s->ButtonSound2Play();
  }
}

void GameManager::BuildCanvasActive() {
  ButtonSound2();
  bool shown = ui::Toggle(buildCanvas);
  MakeBuildBtnImgChange(shown);
  if (shown) {
    // Set without delay, so CheckTAndBCanvas ignores taps on the board from the moment the panel
    // opens. On closing, the flag stays set for another 0.05 seconds, so a tap that arrives
    // together with the closing selects nothing.
    buildPanelOpen = true;
    BuildCountTextChange();
    if (ui::IsShown(enemyCanvas)) CloseEnemyPanel();
    if (ui::IsShown(upgradeCanvas)) CloseUpgradePanelNow();
  } else {
    StartRoutine(BuildPanelActiveFalseDelayCo());
  }
  ShowWaveControls(!shown);
  if (ui::IsShown(turretCanvas)) {
    ui::SetShown(turretCanvas, false);
    // The range must be hidden while selectedObject still points at the turret; after the reset
    // there is nothing left to find it by.
    HideRange(selectedObject.Get());
    selectedObject.Reset();
    ui::SetShown(selectedNoti, false);
  }
  if (ui::IsShown(buildingCanvas)) {
    ui::SetShown(buildingCanvas, false);
    selectedObject.Reset();
    ui::SetShown(selectedNoti, false);
  }
}

// Swaps the build panel for the move panel and back. Both are toggled, so the swap relies on just
// one of them being shown beforehand.
void GameManager::BuildManagerCanvasChange() {
  ui::Toggle(buildCanvas);
  bool moving = ui::Toggle(moveCanvas);
  // While something is being moved the two panel buttons are hidden and buildPanelOpen is released
  // after the delay. Coming back shows them and sets the flag again, as the build panel is open
  // once more.
  BCBControl(!moving);
  if (ui::IsShown(turretCanvas)) TurretCanvasDeActive();
  if (ui::IsShown(buildingCanvas)) BuildingCanvasDeActive();
}

void GameManager::BCBControl(bool active) {
  ui::SetShown(buildCanvasBtn, active);
  ui::SetShown(upgradeCanvasBtn, active);
  if (active)
    buildPanelOpen = true;
  else
    StartRoutine(BuildPanelActiveFalseDelayCo());
}

void GameManager::ButtonActiveCtrl(bool active) {
  ui::SetShown(startWaveBtn, active);
  ui::SetShown(buildCanvasBtn, active);
}

void GameManager::MakeBuildBtnImgChange(bool isOpen) { ui::SetSprite(buildCanvasBtn, isOpen ? closePanel : openPanel); }

void GameManager::MakeUpgradeBtnImgChange(bool isOpen) {
  ui::SetSprite(upgradeCanvasBtn, isOpen ? closeUpgradePanel : openUpgradePanel);
}

// An open build panel or market holds the camera still; the enemy and upgrade panels are not asked
// about.
bool GameManager::CamCanMoveCheck() const {
  return gameStart && !gameOver && !gamePaused && !buildPanelOpen && !blackMarketCanvasOpen;
}

void GameManager::CYRActive() { ui::SetShown(cyrText, true); }
