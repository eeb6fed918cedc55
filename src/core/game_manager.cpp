#include "core/game_manager.h"

#include <algorithm>

#include "board/build_manager.h"
#include "buildings/building.h"
#include "combat/turret.h"
#include "combat/turret_canvas.h"
#include "combat/upgrade_canvas.h"
#include "core/clear_fail_canvas.h"
#include "core/ui_refs.h"
#include "meta/achievements_panel.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "pools/object_pooler.h"
#include "presentation/res_change_canvas.h"
#include "presentation/scene_fader.h"
#include "presentation/sound_manager.h"
#include "waves/enemy_canvas.h"
#include "waves/wave_spawner.h"

namespace {
KeyValueStore& Store() { return Engine::Current().Store(); }

SoundManager* Sound() { return SoundManager::Inst.Get(); }

WaveSpawner* Spawner() { return WaveSpawner::Inst; }
BuildManager* Board() { return BuildManager::Inst; }

void ButtonSound1() {
  if (SoundManager* s = Sound()) s->ButtonSound1Play();
}
void ButtonSound2() {
  if (SoundManager* s = Sound()) s->ButtonSound2Play();
}

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kRed{1, 0, 0, 1};
}  // namespace

// ---- lifecycle -------------------------------------------------------------

void GameManager::Awake() {
  if (Inst && Inst.Get() != this) {
    GetScene().Destroy(gameObject());
    return;
  }
  Inst = this;
  registered_ = true;
}

void GameManager::OnDestroy() {
  if (Inst.Get() == this) Inst.Reset();
}

void GameManager::Start() {
  if (!registered_) return;
  Time::SetTargetFrameRate(30);
  gem = Store().GetInt("GEM", 0);
  if (Store().GetInt("SoundActive", 0) != 0) {
    ui::SetSprite(soundActiveBtn, soundDeactiveSprite);
    if (SoundManager* s = Sound()) s->SetSoundActive(false);
  } else {
    ui::SetSprite(soundActiveBtn, soundActiveSprite);
    if (SoundManager* s = Sound()) s->SetSoundActive(true);
  }
  MakeUpgTypeTurretList();
  FindPanelComponents();
  if (EnemyCanvas* ec = EC.Get()) ec->StartSetting();
  GetLodClearIndex();
  ReadAchievements();
  playTime = Store().GetInt("TotalPlayTime", 0);
  StartRoutine(PlayTimeCo());
  StartRoutine(AddMissionTimeCo());
  isSpecialMode = Store().GetInt("IsSpecialMode", 0) == 1 && playTime >= 60;
  lastSelectLodIndex = Store().GetInt("LastSelectLodIndex", 0);
  LastSelectLodIndex(lastSelectLodIndex);
}

void GameManager::OnDisable() {
  if (!registered_) return;
  for (size_t i = 0; i < achievementValues.size(); ++i)
    Store().SetInt("Achievements" + std::to_string(i), achievementValues[i]);
}

void GameManager::FindPanelComponents() {
  if (SceneObject* o = resChangeCanvas.Get()) RCC = o->GetComponent<ResChangeCanvas>();
  if (SceneObject* o = upgradeCanvas.Get()) UC = o->GetComponent<UpgradeCanvas>();
  if (SceneObject* o = enemyCanvas.Get()) EC = o->GetComponent<EnemyCanvas>();
  sf = GetScene().FindObjectOfType<SceneFader>(true);
}

void GameManager::ReadAchievements() {
  AchievementsPanel* panel = nullptr;
  if (SceneObject* o = achievementsPanel.Get()) panel = o->GetComponent<AchievementsPanel>();
  int n = panel ? panel->GetAVLength() : 0;
  achievementValues.assign(static_cast<size_t>(n), 0);
  for (int i = 0; i < n; ++i) {
    achievementValues[i] = Store().GetInt("Achievements" + std::to_string(i), 0);
    if (achievementValues[i] >= panel->GetAchiveValue(i)) missionCheck = true;
  }
  if (missionCheck) ui::SetShown(missionCheckText, true);
}

// ---- resource changes ------------------------------------------------------

int GameManager::ClampedAdd(int current, int value, int cap) {
  if (value <= 0) return current + value;
  if (current + value <= cap) return current + value;
  if (current < cap) return cap;
  return current;
}

void GameManager::TextColorChange(Text* text, int maxValue, int value) {
  if (text) text->color = maxValue - value > 0 ? kWhite : kRed;
}

void GameManager::HealthTextChange(int value) {
  health = ClampedAdd(health, value, maxHealth);
  ui::SetText(healthText, std::to_string(health) + sl + std::to_string(maxHealth));
  if (health <= 0) RoundFail();
}

void GameManager::RedrawGold() {
  ui::SetText(goldText, std::to_string(gold) + sl + std::to_string(maxGold) + open + plus + std::to_string(incGold) +
                            close);
  TextColorChange(goldText.Get(), maxGold, gold);
}

void GameManager::RedrawMineral() {
  ui::SetText(mineralText, std::to_string(mineral) + sl + std::to_string(maxMineral));
  TextColorChange(mineralText.Get(), maxMineral, mineral);
}

void GameManager::RedrawGas() {
  ui::SetText(gasText, std::to_string(gas) + sl + std::to_string(maxGas));
  TextColorChange(gasText.Get(), maxGas, gas);
}

void GameManager::RedrawSupply() {
  int cap = maxSupply + bmMaxSupply;
  ui::SetText(supplyText, std::to_string(supply) + sl + std::to_string(cap));
  TextColorChange(supplyText.Get(), cap, supply);
}

void GameManager::GoldTextChange(int value) {
  gold = ClampedAdd(gold, value, maxGold);
  if (value > 0) AddAchieveValueBy(4, value);
  RedrawGold();
}

void GameManager::MineralTextChange(int value) {
  mineral = ClampedAdd(mineral, value, maxMineral);
  if (value > 0) AddAchieveValueBy(5, value);
  RedrawMineral();
}

void GameManager::GasTextChange(int value) {
  gas = ClampedAdd(gas, value, maxGas);
  if (value > 0) AddAchieveValueBy(5, value);
  RedrawGas();
}

void GameManager::SupplyTextChange(int value) {
  supply += value;
  if (value > 0) ShowGain(4, value);
  RedrawSupply();
}

void GameManager::MaxSupplyChange(int value) {
  maxSupply += value;
  if (value > 0 && gameStart) ShowGain(8, value);
  SupplyTextChange(0);
}

void GameManager::BM_MaxSupplyChange(int value) {
  bmMaxSupply += value;
  SupplyTextChange(0);
}

bool GameManager::MaxSupplyCheck() const { return supply >= maxSupply + bmMaxSupply; }

void GameManager::RoundTextChange(int value) { ui::SetText(roundText, std::to_string(value)); }

void GameManager::BuildCountTextChange() {
  ui::SetText(buildCountText, std::string(1, open) + std::to_string(canBuildCount) + close);
}

void GameManager::GemTextChange() {
  ui::SetText(gemText, std::to_string(gem));
  Store().SetInt("GEM", gem);
}

void GameManager::AddExtraGem(int value) { extraGem += value; }

void GameManager::AddAchieveValue(int index) { AddAchieveValueBy(index, 1); }

void GameManager::AddAchieveValueBy(int index, int amount) {
  if (index >= 0 && index < static_cast<int>(achievementValues.size())) achievementValues[index] += amount;
}

void GameManager::StartTextChange() {
  ui::SetText(healthText, std::to_string(health) + sl + std::to_string(maxHealth));
  RedrawGold();
  RedrawMineral();
  RedrawGas();
  RedrawSupply();
}

int GameManager::StatLevel(int k) const { return Store().GetInt("StatUp" + std::to_string(k), 0); }

void GameManager::ApplyRates() {
  freeRerollRate = StatLevel(4) * rerollBuildCountRate;
  freeBuildCountRate = StatLevel(5) * rerollBuildCountRate;
  addGetGoldRate = StatLevel(6) * addGoldRate;
  makeEnemyDelayIndex = StatLevel(7);
  if (WaveSpawner* ws = Spawner()) {
    ws->GetGoldRateSetting(addGetGoldRate);
    ws->SettingInGameBetweenTime(delayTime * static_cast<float>(makeEnemyDelayIndex));
  }
}

void GameManager::ShowGain(int slot, int value) {
  if (ResChangeCanvas* rcc = RCC.Get()) rcc->TextCoActive(slot, value);
}

void GameManager::StartResSetting() {
  maxHealth = health = startHealth + StatLevel(0);
  gold = startGold + StatLevel(1);
  mineral = startMineral + StatLevel(2);
  gas = startGas + StatLevel(3);
  ApplyRates();
}

void GameManager::LoadResSetting() { ApplyRates(); }

TimedRoutine GameManager::PlayTimeCo() {
  int counter = 0;
  while (true) {
    co_await WaitForSeconds(1);
    if (gameStart && !gamePaused && !isSpecialMode && ++counter >= 30) {
      ++thisRoundPlayTime;
      counter = 0;
    }
  }
}

TimedRoutine GameManager::AddMissionTimeCo() {
  int counter = 0;
  while (true) {
    co_await WaitForSeconds(1);
    if (gameStart && !gamePaused && ++counter >= 60) {
      AddAchieveValue(3);
      counter = 0;
    }
  }
}

// ---- wave flow and outcome -------------------------------------------------

void GameManager::ShowWayLines(bool active) {
  WaveSpawner* ws = Spawner();
  if (!ws) return;
  for (int r = 0; r < ws->GetWayPointsCount(); ++r) ws->WayLineActive(r, active);
}

void GameManager::CloseEnemyPanel() {
  ui::SetShown(enemyCanvas, false);
  enemyCanvasOpen = false;
}

void GameManager::CloseUpgradePanelNow() {
  ui::SetShown(upgradeCanvas, false);
  MakeUpgradeBtnImgChange(false);
  upgradeCanvasOpen = false;
}

void GameManager::WaveStart() {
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
  GoldTextChange(incGold);
  GoldIncBuildingCheck();
  RandResourseBuildingCheck();
  HospitalBuildingCheck();
  GetResTurnChange();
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
  if (ui::IsShown(pauseCanvas)) {
    ui::SetShown(pauseCanvas, false);
    gamePaused = false;
    Time::SetTimeScale(1);
  }
  AddExtraReward();
  if (SoundManager* s = Sound()) s->FailSoundPlay();
  StopWaves();
  Time::SetTargetFrameRate(10);
  gameFail = true;
  gameOver = true;
  waveIsStart = false;
  SettingRewardGem(false);
  ui::SetShown(failCanvas, true);
  FillResultPanel(failCanvas.Get());
  ui::SetShown(mainCanvas, false);
  FreeRunSlot();
}

void GameManager::ClearAllRound() {
  if (gameOver) return;
  SetLodClearIndex(lodIndex);
  AddExtraReward();
  if (SoundManager* s = Sound()) s->ClearSoundPlay();
  Time::SetTargetFrameRate(10);
  StopWaves();
  gameOver = true;
  waveIsStart = false;
  SettingRewardGem(true);
  ui::SetShown(clearCanvas, true);
  FillResultPanel(clearCanvas.Get());
  ui::SetShown(mainCanvas, false);
  FreeRunSlot();
}

void GameManager::SettingRewardGem(bool clear) {
  int base = rewardGem + killCount + useGold + 2 * (buildTCount + buildBCount) + (useMineral + useGas) / 2;
  if (isSpecialMode) base *= 2;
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
    thisRoundPlayTime = 0;
  }
}

void GameManager::FillResultPanel(SceneObject* panel) {
  if (!panel) return;
  if (ClearFailCanvas* cfc = panel->GetComponentInChildren<ClearFailCanvas>(true))
    cfc->SetTexts(rewardGem, killCount, buildTCount, buildBCount, useGold, useMineral, useGas);
}

void GameManager::FreeRunSlot() {
  Store().SetInt("HaveSaveFile" + std::to_string(indexOfSaveAndLoad), 0);
  Store().SetInt("FileNum" + std::to_string(indexOfSaveAndLoad), 0);
}

void GameManager::ApplyPlaySpeed(int index) {
  static const float kSpeeds[3] = {1, 2, 4};
  gameSpeedIndex = index;
  playSpeed = kSpeeds[index];
  const std::string* sprites[3] = {&play1xSprite, &play2xSprite, &play4xSprite};
  ui::SetSprite(fastModeBtn, *sprites[index]);
}

void GameManager::GameSpeedChange() {
  ApplyPlaySpeed(gameSpeedIndex == 0 ? 1 : gameSpeedIndex == 1 ? 2 : 0);
  Store().SetInt("PlaySpeed", gameSpeedIndex);
}

void GameManager::RestorePlaySpeed() {
  int stored = Store().GetInt("PlaySpeed", 0);
  ApplyPlaySpeed(stored == 0 ? 0 : stored == 1 ? 1 : 2);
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
    if (ws && ws->currentWave > 9) ui::SetInteractable(giveUpBtn, true);
    ui::SetInteractable(saveBtn, !waveIsStart);
    Time::SetTimeScale(0);
  } else {
    Time::SetTimeScale(1);
  }
  ui::SetShown(mainCanvas, !ui::IsShown(pauseCanvas));
}

void GameManager::GoMenuBtn() {
  isGoMenu = true;
  StopWaves();
  ButtonSound2();
  if (BuildManager* bm = Board()) bm->ActiveGroundDeactive();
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

TimedRoutine GameManager::BuildPanelActiveFalseDelayCo() {
  co_await WaitForSeconds(0.05);
  buildPanelOpen = false;
}

TimedRoutine GameManager::UpgradeCanvasFalseDelayCo() {
  co_await WaitForSeconds(0.05);
  upgradeCanvasOpen = false;
}

// ---- difficulty levels -----------------------------------------------------

const std::vector<std::string>& GameManager::LevelNames() const { return isSpecialMode ? s_bonus : s_lod; }

bool GameManager::IsLevelIndex(int index) const {
  return index >= 0 && index < static_cast<int>(LevelNames().size()) &&
         index < static_cast<int>(finalWaveNum.size());
}

void GameManager::ApplyLevel(int index) {
  lodIndex = index;
  ui::SetText(lodText, LevelNames()[index]);
  ui::SetText(inGameLodText, LevelNames()[index]);
  ui::SetText(totalRoundText, "/" + std::to_string(finalWaveNum[index]));
  if (WaveSpawner* ws = Spawner()) {
    ws->lodIndex = index;
    ws->finalWave = finalWaveNum[index];
  }
}

void GameManager::RefreshPrices() {
  if (BuildManager* bm = Board()) bm->LODChangeSetText(lodIndex);
}

void GameManager::ChooseLevel(int index) {
  if (IsLevelIndex(index)) {
    ApplyLevel(index);
    Store().SetInt("LastSelectLodIndex", index);
  }
  ButtonSound2();
  RefreshPrices();
  LodPanelExitBtn();
}

void GameManager::LODChangeBtn(int index) {
  isSpecialMode = false;
  Store().SetInt("IsSpecialMode", 0);
  ChooseLevel(index);
}

void GameManager::SpecialRoundSelectBtn(int index) {
  isSpecialMode = true;
  Store().SetInt("IsSpecialMode", 1);
  SpecialRoundLodChange(index);
}

void GameManager::SpecialRoundLodChange(int index) { ChooseLevel(index); }

void GameManager::LastSelectLodIndex(int index) {
  if (IsLevelIndex(index)) ApplyLevel(index);
  RefreshPrices();
}

void GameManager::LodPanelActiveBtn() {
  ButtonSound2();
  Time::SetTargetFrameRate(10);
  ButtonsActiveChange(false);
  CheckImgActive(lodIndex);
  for (const Ref<Text>& t : playTimeText) ui::SetText(t, std::to_string(playTime) + slPlusSixty);
  for (int i = 1; i <= lodClearIndex && i - 1 < static_cast<int>(specialLodBtns.size()); ++i)
    ui::SetInteractable(specialLodBtns[i - 1], playTime >= 60);
  ui::SetShown(lodChangePanel, true);
}

void GameManager::LodPanelExitBtn() {
  ButtonSound2();
  Time::SetTargetFrameRate(10);
  ButtonsActiveChange(true);
  CheckImgDeactive();
  ui::SetShown(lodChangePanel, false);
}

void GameManager::CheckImgActive(int index) {
  const std::vector<Ref<Image>>& imgs = isSpecialMode ? specialCheckImgs : checkImgs;
  if (index < 0 || index >= static_cast<int>(imgs.size())) return;
  ui::SetShown(imgs[index], true);
  activeCheckImg = imgs[index];
}

void GameManager::CheckImgDeactive() {
  if (activeCheckImg) ui::SetShown(activeCheckImg, false);
}

void GameManager::SetLodClearIndex(int index) {
  int stored = Store().GetInt("LodClear", 0);
  if (stored < 2) Store().SetInt("LodClear", std::max(stored, index + 1));
}

void GameManager::GetLodClearIndex() {
  lodClearIndex = Store().GetInt("LodClear", 0);
  LodCCSet();
}

void GameManager::LodCCSet() {
  for (int i = 1; i <= lodClearIndex; ++i) {
    if (i < static_cast<int>(lodBtns.size())) ui::SetInteractable(lodBtns[i], true);
    if (i - 1 < static_cast<int>(specialLodBtns.size())) ui::SetInteractable(specialLodBtns[i - 1], playTime >= 60);
    if (i < static_cast<int>(needText.size())) ui::SetShown(needText[i], false);
  }
}

// ---- run starts and save slots ---------------------------------------------

void GameManager::GameStartBtn() { StartRun(false); }

void GameManager::LoadGameStart() { StartRun(true); }

// The shared start of a new or a resumed run; they differ in how the board is
// laid, in the resumed rates, and in the upgrade texts a new run draws.
void GameManager::StartRun(bool resumed) {
  SetFileNum();
  ButtonSound2();
  Time::SetTargetFrameRate(30);
  if (BuildManager* bm = Board()) resumed ? bm->LoadStartSetting() : bm->StartSetting();
  if (!isLoaded) {
    StartResSetting();
    StartTextChange();
  }
  if (resumed) LoadResSetting();
  ui::SetShown(beforeStartCanvas, false);
  ui::SetShown(mainCanvas, true);
  if (ui::IsShown(newLoadCanvas)) NewLoadCanvasActive();
  if (UpgradeCanvas* uc = UC.Get(); uc && !resumed) uc->AllTextSetting(damageUpgradeIndex, fireRateUpgradeIndex);
  if (EnemyCanvas* ec = EC.Get()) {
    ec->EnemyImgSpriteSetting(isSpecialMode);
    ec->EnemyTextSetting();
  }
  gameStart = true;
  ShowWayLines(true);
  RestorePlaySpeed();
}

void GameManager::SetFileNum() {
  for (int s = 0; s < 5; ++s) {
    std::string n = std::to_string(s);
    if (Store().GetInt("HaveSaveFile" + n, 0) == 1) Store().SetInt("FileNum" + n, Store().GetInt("FileNum" + n, 0) + 1);
  }
}

int GameManager::FindOldestFileNum() const {
  int best = 0;
  for (int s = 1; s < 5; ++s)
    if (Store().GetInt("FileNum" + std::to_string(s), 0) > Store().GetInt("FileNum" + std::to_string(best), 0))
      best = s;
  return best;
}

// The whole save, slot choice included, is one store batch: it commits when
// the board's last column is written, so a crash leaves the old save or the
// new one, never a mix.
void GameManager::NewSaveInfo() {
  // Enemies are not saved: a save in a running wave would resume it empty.
  if (waveIsStart) {
    Log::Warning("A run is saved only between waves.");
    return;
  }
  Store().BeginBatch();
  if (indexOfSaveAndLoad >= 0 && indexOfSaveAndLoad < 5) {
    Store().SetInt("HaveSaveFile" + std::to_string(indexOfSaveAndLoad), 1);
    SaveInfo(indexOfSaveAndLoad);
  } else {
    int s = 0;
    while (s < 5 && Store().GetInt("HaveSaveFile" + std::to_string(s), 0) == 1) ++s;
    if (s == 5) s = FindOldestFileNum();
    Store().SetInt("HaveSaveFile" + std::to_string(s), 1);
    SaveInfo(s);
    indexOfSaveAndLoad = s;
  }
  Store().EndBatch();
}

void GameManager::SaveInfo(int index) {
  KeyValueStore& store = Store();
  std::string n = std::to_string(index);
  // The board holds its own batch open until its last column is written.
  store.BeginBatch();
  LoadingBarCanvasActive(true);
  store.SetInt("Special" + n, isSpecialMode ? 1 : 0);
  if (isSpecialMode)
    store.SetInt("ExtraGem" + n, extraGem);
  else
    store.SetInt("RoundPlayTime" + n, thisRoundPlayTime);
  store.SetInt("LOD" + n, lodIndex);
  SaveUpgradeIndex(index);
  store.SetInt("HP" + n, health);
  store.SetInt("Gold" + n, gold);
  store.SetInt("Mineral" + n, mineral);
  store.SetInt("Gas" + n, gas);
  store.SetInt("BmMaxSupply" + n, bmMaxSupply);
  store.SetInt("CBC" + n, canBuildCount);
  store.SetInt("KillCount" + n, killCount);
  store.SetInt("BuildTCount" + n, buildTCount);
  store.SetInt("BuildBCount" + n, buildBCount);
  store.SetInt("UseGold" + n, useGold);
  store.SetInt("UseMineral" + n, useMineral);
  store.SetInt("UseGas" + n, useGas);
  store.SetInt("BlackMarketCount" + n, blackMarketCount);
  if (BuildManager* bm = Board()) {
    bm->SaveInfo(index);
    bm->SaveBtnInfo(index);
  } else {
    if (WaveSpawner* ws = Spawner()) ws->SaveCurrentWave(index);
    LoadingBarCanvasActive(false);
  }
  store.EndBatch();
}

void GameManager::LoadAndStartBtn(int index) {
  isLoaded = true;
  LoadInfo(index);
}

void GameManager::LoadInfo(int index) {
  KeyValueStore& store = Store();
  std::string n = std::to_string(index);
  LoadingBarCanvasActive(true);
  store.SetInt("FileNum" + n, 0);
  if (store.GetInt("Special" + n, 0) == 1) {
    isSpecialMode = true;
    extraGem = store.GetInt("ExtraGem" + n, 0);
  } else {
    isSpecialMode = false;
    thisRoundPlayTime = store.GetInt("RoundPlayTime" + n, 0);
  }
  lodIndex = store.GetInt("LOD" + n, 0);
  if (!IsLevelIndex(lodIndex)) {
    Log::Warning("Save slot " + n + " holds level " + std::to_string(lodIndex) + ", which does not exist; level 0 is played.");
    lodIndex = 0;
  }
  if (WaveSpawner* ws = Spawner()) {
    ws->lodIndex = lodIndex;
    ws->finalWave = finalWaveNum[lodIndex];
  }
  ui::SetText(inGameLodText, LevelNames()[lodIndex]);
  ui::SetText(totalRoundText, "/" + std::to_string(finalWaveNum[lodIndex]));
  LoadUpgradeIndex(index);
  if (UpgradeCanvas* uc = UC.Get()) uc->AllTextSetting(damageUpgradeIndex, fireRateUpgradeIndex);
  maxHealth = startHealth + StatLevel(0);
  health = store.GetInt("HP" + n, startHealth);
  gold = store.GetInt("Gold" + n, startGold);
  mineral = store.GetInt("Mineral" + n, startMineral);
  gas = store.GetInt("Gas" + n, startGas);
  bmMaxSupply = store.GetInt("BmMaxSupply" + n, 0);
  StartTextChange();
  canBuildCount = store.GetInt("CBC" + n, 1);
  killCount = store.GetInt("KillCount" + n, 0);
  buildTCount = store.GetInt("BuildTCount" + n, 0);
  buildBCount = store.GetInt("BuildBCount" + n, 0);
  useGold = store.GetInt("UseGold" + n, 0);
  useMineral = store.GetInt("UseMineral" + n, 0);
  useGas = store.GetInt("UseGas" + n, 0);
  blackMarketCount = store.GetInt("BlackMarketCount" + n, 0);
  if (BuildManager* bm = Board()) {
    bm->LoadInfo(index);
    bm->LoadBtnInfo(index);
  } else {
    if (WaveSpawner* ws = Spawner()) ws->LoadCurrentWave(index);
    LoadingBarCanvasActive(false);
    LoadGameStart();
  }
}

void GameManager::SaveUpgradeIndex(int index) {
  std::string n = std::to_string(index);
  for (int t = 0; t < 4; ++t) {
    std::string tn = std::to_string(t);
    Store().SetInt("DUI" + tn + n, t < static_cast<int>(damageUpgradeIndex.size()) ? damageUpgradeIndex[t] : 0);
    Store().SetInt("FRUI" + tn + n, t < static_cast<int>(fireRateUpgradeIndex.size()) ? fireRateUpgradeIndex[t] : 0);
  }
}

void GameManager::LoadUpgradeIndex(int index) {
  std::string n = std::to_string(index);
  damageUpgradeIndex.assign(4, 0);
  fireRateUpgradeIndex.assign(4, 0);
  for (int t = 0; t < 4; ++t) {
    std::string tn = std::to_string(t);
    damageUpgradeIndex[t] = Store().GetInt("DUI" + tn + n, 0);
    fireRateUpgradeIndex[t] = Store().GetInt("FRUI" + tn + n, 0);
  }
}

void GameManager::LoadingBarCanvasActive(bool active) { ui::SetShown(loadingBarCanvas, active); }

// ---- menus and panel switching ---------------------------------------------

void GameManager::ButtonsActiveChange(bool active) {
  ui::SetShown(shopBtn, active);
  ui::SetShown(upgStatsBtn, active);
  ui::SetShown(loadBtn, active);
  ui::SetShown(gameStartBtn, active);
  ui::SetShown(optionBtn, active);
  ui::SetShown(achievementsBtn, active);
  ui::SetShown(exitBtn, active);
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
    s->ButtonSound2Play();
  }
}

void GameManager::BuildCanvasActive() {
  ButtonSound2();
  bool shown = ui::Toggle(buildCanvas);
  MakeBuildBtnImgChange(shown);
  if (shown) {
    buildPanelOpen = true;
    BuildCountTextChange();
    if (ui::IsShown(enemyCanvas)) CloseEnemyPanel();
    if (ui::IsShown(upgradeCanvas)) CloseUpgradePanelNow();
  } else {
    StartRoutine(BuildPanelActiveFalseDelayCo());
  }
  ui::SetShown(startWaveBtn, !shown);
  ui::SetShown(zoomInAndOut, !shown);
  ui::SetShown(pauseBtn, !shown);
  ui::SetShown(fastModeBtn, !shown);
  if (ui::IsShown(turretCanvas)) {
    ui::SetShown(turretCanvas, false);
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

void GameManager::BuildManagerCanvasChange() {
  ui::Toggle(buildCanvas);
  bool moving = ui::Toggle(moveCanvas);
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

bool GameManager::CamCanMoveCheck() const {
  return gameStart && !gameOver && !gamePaused && !buildPanelOpen && !blackMarketCanvasOpen;
}

void GameManager::CYRActive() { ui::SetShown(cyrText, true); }

// ---- turret groups (upgrades) ----------------------------------------------

void GameManager::MakeUpgTypeTurretList() { upgTypeTurret.assign(4, {}); }

void GameManager::AddUpgTypeTurret(int type, Turret* t) {
  if (type >= 0 && type < static_cast<int>(upgTypeTurret.size())) upgTypeTurret[type].push_back(Ref<Turret>(t));
}

void GameManager::RemoveUpgTypeTurret(int type, Turret* t) {
  if (type < 0 || type >= static_cast<int>(upgTypeTurret.size())) return;
  auto& list = upgTypeTurret[type];
  auto it = std::find_if(list.begin(), list.end(), [t](const Ref<Turret>& r) { return r.Get() == t; });
  if (it != list.end()) list.erase(it);
}

int GameManager::GetUpgTypeTurretCount(int index) const {
  if (index < 0 || index >= static_cast<int>(upgTypeTurret.size())) return 0;
  return static_cast<int>(upgTypeTurret[index].size());
}

int GameManager::GiveDamageUpgradeIndex(int index) const {
  return index >= 0 && index < static_cast<int>(damageUpgradeIndex.size()) ? damageUpgradeIndex[index] : 0;
}

int GameManager::GiveFireRateUpgradeIndex(int index) const {
  return index >= 0 && index < static_cast<int>(fireRateUpgradeIndex.size()) ? fireRateUpgradeIndex[index] : 0;
}

bool GameManager::BuyUpgrade(std::vector<int>& levels, int type) {
  if (type < 0 || type >= static_cast<int>(levels.size())) return false;
  int cost = upgradeStartGold * (levels[type] + 1);
  if (gold < cost) {
    if (SoundManager* s = Sound()) s->LackSoundPlay();
    return false;
  }
  if (SoundManager* s = Sound()) s->UpgradeSoundPlay();
  GoldTextChange(-cost);
  ++levels[type];
  return true;
}

void GameManager::DamageUpgrade(int type) {
  if (!BuyUpgrade(damageUpgradeIndex, type)) return;
  if (UpgradeCanvas* uc = UC.Get()) uc->DamageTextChange(type, damageUpgradeIndex[type] + 1);
  if (type < static_cast<int>(upgTypeTurret.size()))
    for (const Ref<Turret>& t : std::vector<Ref<Turret>>(upgTypeTurret[type]))
      if (t) t->AdjustDamageUpg();
}

void GameManager::FireRateUpgrade(int type) {
  if (!BuyUpgrade(fireRateUpgradeIndex, type)) return;
  if (UpgradeCanvas* uc = UC.Get()) uc->FireRateTextChange(type, fireRateUpgradeIndex[type] + 1);
  if (type < static_cast<int>(upgTypeTurret.size()))
    for (const Ref<Turret>& t : std::vector<Ref<Turret>>(upgTypeTurret[type]))
      if (t) t->AdjustFireRateUpg();
}

void GameManager::UpgradeCanvasActive() {
  if (ui::IsShown(buildCanvas)) {
    ui::SetShown(buildCanvas, false);
    MakeBuildBtnImgChange(false);
  }
  if (ui::IsShown(enemyCanvas)) CloseEnemyPanel();
  ButtonSound2();
  bool shown = ui::Toggle(upgradeCanvas);
  if (shown)
    upgradeCanvasOpen = true;
  else
    StartRoutine(UpgradeCanvasFalseDelayCo());
  MakeUpgradeBtnImgChange(shown);
  if (shown) {
    if (ui::IsShown(turretCanvas)) TurretCanvasDeActive();
    if (ui::IsShown(buildingCanvas)) BuildingCanvasDeActive();
  }
  ui::SetShown(startWaveBtn, !shown);
  ui::SetShown(zoomInAndOut, !shown);
  ui::SetShown(pauseBtn, !shown);
  ui::SetShown(fastModeBtn, !shown);
}

// ---- overheat and line shots -----------------------------------------------

void GameManager::SelectedTurretOverHeat() {
  if (!waveIsStart) return;
  if (gold <= 0) {
    if (SoundManager* s = Sound()) s->LackSoundPlay();
    return;
  }
  SceneObject* selected = selectedObject.Get();
  Turret* t = selected ? selected->GetComponent<Turret>() : nullptr;
  if (!t) return;
  ButtonSound1();
  if (SceneObject* o = turretCanvas.Get())
    if (TurretCanvas* tc = o->GetComponent<TurretCanvas>()) tc->OverHeatBtnImgChange();
  GoldTextChange(-1);
  t->SetOverHeat(true);
  overHeatTurret.push_back(Ref<Turret>(t));
  MakeOverHeatEffect(selected->transform.Position());
}

void GameManager::MakeOverHeatEffect(const glm::vec3& position) {
  SceneObject* effect = ObjectPooler::SpawnFromPool("OverHeatEffect", position + glm::vec3(0, 0.5f, 0));
  overHeatEffect.push_back(Ref<SceneObject>(effect));
}

void GameManager::OverHeatTurretInit() {
  for (size_t i = 0; i < overHeatTurret.size(); ++i) {
    if (Turret* t = overHeatTurret[i].Get()) t->SetOverHeat(false);
    if (i < overHeatEffect.size())
      if (SceneObject* e = overHeatEffect[i].Get()) e->SetActive(false);
  }
}

void GameManager::PeneStateCheck() {
  for (const Ref<SceneObject>& r : std::vector<Ref<SceneObject>>(peneTurret))
    if (SceneObject* o = r.Get())
      if (Turret* t = o->GetComponent<Turret>()) t->StateCheck();
}

// ---- board selection -------------------------------------------------------

void GameManager::HideRange(SceneObject* obj) {
  if (!obj) return;
  if (Turret* t = obj->GetComponent<Turret>()) t->RangeObjectActive(false);
}

void GameManager::Select(SceneObject* obj) {
  selectedObject = obj;
  if (SceneObject* noti = selectedNoti.Get()) {
    noti->transform.SetPosition(obj->transform.Position());
    noti->SetActive(true);
  }
}

void GameManager::Deselect() {
  selectedObject.Reset();
  ui::SetShown(selectedNoti, false);
}

void GameManager::CheckTAndBCanvas(int posX, int posZ) {
  if (buildPanelOpen) return;
  BuildManager* bm = Board();
  if (!bm || !bm->InGrid(posX, posZ)) return;
  SceneObject* obj = bm->towelObjs[posX][posZ].Get();
  if (!obj) return;
  SceneObject* previous = selectedObject.Get();
  if (Turret* t = obj->GetComponent<Turret>()) {
    if (previous != obj) {
      HideRange(previous);
      Select(obj);
      TurretCanvasActive(true, t->turretIndex, t->damage, t->fireRate, t->upgradeType, t->overHeat, t->inLabState,
                         t->inArmoryState, t->percentDamage);
      if (SceneObject* o = turretCanvas.Get())
        if (TurretCanvas* tc = o->GetComponent<TurretCanvas>()) tc->SetActiveTime();
      t->RangeObjectActive(true);
    } else {
      t->RangeObjectActive(false);
      Deselect();
      TurretCanvasActive(false, 0, 0, 0, 0, false, false, false, false);
    }
  } else if (Building* b = obj->GetComponent<Building>()) {
    HideRange(previous);
    if (previous != obj) {
      Select(obj);
      BuildingCanvasActive(true, b->buildingIndex, b->randResourse ? b->getRate : b->getHpRate);
    } else {
      Deselect();
      BuildingCanvasActive(false, 0, 0);
    }
  }
}

void GameManager::TurretCanvasActive(bool active, int turretIndex, int damage, float rate, int type, bool overHeat,
                                     bool lab, bool armory, bool percentDamage) {
  if (ui::IsShown(buildingCanvas)) ui::SetShown(buildingCanvas, false);
  if (active)
    if (SceneObject* o = turretCanvas.Get())
      if (TurretCanvas* tc = o->GetComponent<TurretCanvas>())
        tc->ImgAndTextSetting(turretIndex, damage, rate, GiveDamageUpgradeIndex(type), GiveFireRateUpgradeIndex(type),
                              overHeat, lab, armory, percentDamage);
  ui::SetShown(turretCanvas, active);
}

void GameManager::TurretCanvasDeActive() {
  HideRange(selectedObject.Get());
  Deselect();
  TurretCanvasActive(false, 0, 0, 0, 0, false, false, false, false);
}

void GameManager::BuildingCanvasActive(bool active, int buildingIndex, int rate) {
  (void)buildingIndex, (void)rate;
  if (ui::IsShown(turretCanvas)) ui::SetShown(turretCanvas, false);
  ui::SetShown(buildingCanvas, active);
}

void GameManager::BuildingCanvasDeActive() {
  Deselect();
  BuildingCanvasActive(false, 0, 0);
}

void GameManager::EnemyCanvasActiveChange() {
  if (waveIsStart) return;
  ButtonSound2();
  bool shown;
  if (ui::IsShown(enemyCanvas)) {
    CloseEnemyPanel();
    shown = false;
  } else {
    ui::SetShown(enemyCanvas, true);
    enemyCanvasOpen = true;
    shown = true;
    if (ui::IsShown(buildCanvas)) {
      ui::SetShown(buildCanvas, false);
      MakeBuildBtnImgChange(false);
    }
    if (ui::IsShown(upgradeCanvas)) CloseUpgradePanelNow();
    if (ui::IsShown(turretCanvas)) TurretCanvasDeActive();
    if (ui::IsShown(buildingCanvas)) BuildingCanvasDeActive();
  }
  ui::SetShown(startWaveBtn, !shown);
  ui::SetShown(zoomInAndOut, !shown);
  ui::SetShown(pauseBtn, !shown);
  ui::SetShown(fastModeBtn, !shown);
}

// ---- production buildings and the black market -----------------------------

namespace {
template <class F>
void ForEachBuilding(const std::vector<Ref<SceneObject>>& list, F&& f) {
  for (const Ref<SceneObject>& r : std::vector<Ref<SceneObject>>(list))
    if (SceneObject* o = r.Get())
      if (Building* b = o->GetComponent<Building>()) f(*b);
}
}  // namespace

void GameManager::GoldIncBuildingCheck() {
  ForEachBuilding(goldIncBuilding, [](Building& b) { b.GoldResFun(); });
}

void GameManager::RandResourseBuildingCheck() {
  getMineral = getGas = 0;
  ForEachBuilding(randResourseBuilding, [this](Building& b) {
    int r = b.RandResFunc();
    if (r == 0) ++getMineral;
    if (r == 1) ++getGas;
  });
}

void GameManager::HospitalBuildingCheck() {
  getHp = 0;
  ForEachBuilding(hospitalBuilding, [this](Building& b) {
    if (b.HealthResFunc() == 0) ++getHp;
  });
}

void GameManager::GetResTurnChange() {
  if (getHp > 0) ShowGain(0, getHp);
  if (getMineral > 0) ShowGain(2, getMineral);
  if (getGas > 0) ShowGain(3, getGas);
  ShowGain(1, incGold);
}

void GameManager::StorageGetOrLose(int addMaxGold, int addMaxM, int addMaxGas) {
  maxGold += addMaxGold;
  maxMineral += addMaxM;
  maxGas += addMaxGas;
  if (gameStart) {
    if (addMaxGold > 0) ShowGain(5, addMaxGold);
    if (addMaxM > 0) ShowGain(6, addMaxM);
    if (addMaxGas > 0) ShowGain(7, addMaxGas);
  }
  GoldTextChange(0);
  MineralTextChange(0);
  GasTextChange(0);
}

void GameManager::BlackMarketActive() {
  haveBlackMarket = true;
  ++blackMarketObjectCount;
}

void GameManager::BlackMarketDestroyed() {
  if (--blackMarketObjectCount <= 0) haveBlackMarket = false;
}

void GameManager::BlackMarketCanvasLastBtnUnlock() { ++lv2BlackMarket; }

void GameManager::BlackMarketCanvasLastBtnLock() { --lv2BlackMarket; }

void GameManager::FreeBlackMarketOpen() {
  ++lv3BlackMarket;
  blackMarketLv3 = true;
}

void GameManager::FreeBlackMarketClose() {
  if (--lv3BlackMarket < 1) blackMarketLv3 = false;
}

void GameManager::BlackMarketDoneBtn() {
  ButtonSound1();
  ui::SetShown(blackMarketCanvas, false);
  if (!ui::IsShown(pauseBtn)) {
    ui::SetShown(pauseBtn, true);
    ui::SetShown(fastModeBtn, true);
  }
  ui::SetShown(upgradeCanvasBtn, true);
  ui::SetShown(pauseBtn, true);
  ui::SetShown(zoomInAndOut, true);
  blackMarketCanvasOpen = false;
  ButtonActiveCtrl(true);
}

// ---- tools -----------------------------------------------------------------

namespace {
template <class T>
void RefField(FieldVisitor& v, const char* name, const Ref<T>& r) {
  v.Reference(name, ui::NameOf(ui::ObjectOf(r)));
}

template <class T>
void RefList(FieldVisitor& v, const char* name, const std::vector<Ref<T>>& list) {
  std::string names;
  for (const Ref<T>& r : list) names += (names.empty() ? "" : ",") + ui::NameOf(ui::ObjectOf(r));
  v.Reference(name, names);
}
}  // namespace

void GameManager::VisitFields(FieldVisitor& v) {
  v.Field("gameStart", gameStart);
  v.Field("waveIsStart", waveIsStart);
  v.Field("gamePaused", gamePaused);
  v.Field("gameOver", gameOver);
  v.Field("gameFail", gameFail);
  v.Field("isGoMenu", isGoMenu);
  v.Field("isLoaded", isLoaded);
  v.Field("waveStartBtn", waveStartBtn);
  v.Field("buildPanelOpen", buildPanelOpen);
  v.Field("enemyCanvasOpen", enemyCanvasOpen);
  v.Field("upgradeCanvasOpen", upgradeCanvasOpen);
  v.Field("blackMarketCanvasOpen", blackMarketCanvasOpen);
  v.Field("missionCheck", missionCheck);
  v.Field("health", health);
  v.Field("maxHealth", maxHealth);
  v.Field("startHealth", startHealth);
  v.Field("gold", gold);
  v.Field("maxGold", maxGold);
  v.Field("startGold", startGold);
  v.Field("mineral", mineral);
  v.Field("maxMineral", maxMineral);
  v.Field("startMineral", startMineral);
  v.Field("gas", gas);
  v.Field("maxGas", maxGas);
  v.Field("startGas", startGas);
  v.Field("incGold", incGold);
  v.Field("supply", supply);
  v.Field("maxSupply", maxSupply);
  v.Field("bmMaxSupply", bmMaxSupply);
  v.Field("canBuildCount", canBuildCount);
  v.Field("gem", gem);
  v.Field("rerollBuildCountRate", rerollBuildCountRate);
  v.Field("addGoldRate", addGoldRate);
  v.Field("delayTime", delayTime);
  v.Field("freeRerollRate", freeRerollRate);
  v.Field("freeBuildCountRate", freeBuildCountRate);
  v.Field("addGetGoldRate", addGetGoldRate);
  v.Field("makeEnemyDelayIndex", makeEnemyDelayIndex);
  v.Field("killCount", killCount);
  v.Field("buildTCount", buildTCount);
  v.Field("buildBCount", buildBCount);
  v.Field("useGold", useGold);
  v.Field("useMineral", useMineral);
  v.Field("useGas", useGas);
  v.Field("rewardGem", rewardGem);
  v.Field("extraGem", extraGem);
  v.Field("thisRoundPlayTime", thisRoundPlayTime);
  v.Field("playTime", playTime);
  v.Field("achievementValues", achievementValues);
  v.Field("lastAddedPlayTime", lastAddedPlayTime);
  v.Field("indexOfSaveAndLoad", indexOfSaveAndLoad);
  v.Field("playSpeed", playSpeed);
  v.Field("gameSpeedIndex", gameSpeedIndex);
  v.Field("lodIndex", lodIndex);
  v.Field("isSpecialMode", isSpecialMode);
  v.Field("lodClearIndex", lodClearIndex);
  v.Field("lastSelectLodIndex", lastSelectLodIndex);
  v.Field("finalWaveNum", finalWaveNum);
  v.Field("s_lod", s_lod);
  v.Field("s_bonus", s_bonus);
  v.Field("damageUpgradeIndex", damageUpgradeIndex);
  v.Field("fireRateUpgradeIndex", fireRateUpgradeIndex);
  v.Field("upgradeStartGold", upgradeStartGold);
  v.Field("getHp", getHp);
  v.Field("getMineral", getMineral);
  v.Field("getGas", getGas);
  v.Field("haveBlackMarket", haveBlackMarket);
  v.Field("blackMarketObjectCount", blackMarketObjectCount);
  v.Field("blackMarketCount", blackMarketCount);
  v.Field("blackMarketOpenCount", blackMarketOpenCount);
  v.Field("lv2BlackMarket", lv2BlackMarket);
  v.Field("blackMarketLv3", blackMarketLv3);
  v.Field("lv3BlackMarket", lv3BlackMarket);
  v.Field("slPlusSixty", slPlusSixty);
  ui::CharField(v, "sl", sl);
  ui::CharField(v, "open", open);
  ui::CharField(v, "close", close);
  ui::CharField(v, "plus", plus);
  v.Field("play1xSprite", play1xSprite);
  v.Field("play2xSprite", play2xSprite);
  v.Field("play4xSprite", play4xSprite);
  v.Field("soundActiveSprite", soundActiveSprite);
  v.Field("soundDeactiveSprite", soundDeactiveSprite);
  v.Field("openPanel", openPanel);
  v.Field("closePanel", closePanel);
  v.Field("openUpgradePanel", openUpgradePanel);
  v.Field("closeUpgradePanel", closeUpgradePanel);
  RefField(v, "preObj", preObj);
  RefField(v, "selectedObject", selectedObject);
  RefField(v, "activeCheckImg", activeCheckImg);
  RefField(v, "RCC", RCC);
  RefField(v, "UC", UC);
  RefField(v, "EC", EC);
  RefField(v, "sf", sf);
  RefList(v, "upgTypeTurret0", upgTypeTurret.size() > 0 ? upgTypeTurret[0] : std::vector<Ref<Turret>>{});
  RefList(v, "upgTypeTurret1", upgTypeTurret.size() > 1 ? upgTypeTurret[1] : std::vector<Ref<Turret>>{});
  RefList(v, "upgTypeTurret2", upgTypeTurret.size() > 2 ? upgTypeTurret[2] : std::vector<Ref<Turret>>{});
  RefList(v, "upgTypeTurret3", upgTypeTurret.size() > 3 ? upgTypeTurret[3] : std::vector<Ref<Turret>>{});
  RefList(v, "overHeatTurret", overHeatTurret);
  RefList(v, "overHeatEffect", overHeatEffect);
  RefList(v, "peneTurret", peneTurret);
  RefList(v, "goldIncBuilding", goldIncBuilding);
  RefList(v, "randResourseBuilding", randResourseBuilding);
  RefList(v, "hospitalBuilding", hospitalBuilding);
}
