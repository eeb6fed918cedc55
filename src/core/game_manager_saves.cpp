#include "core/game_manager.h"

#include "combat/upgrade_canvas.h"
#include "core/instances.h"
#include "core/ui_refs.h"
#include "platform/log.h"
#include "platform/time.h"
#include "waves/enemy_canvas.h"

// GameManager: the two run starts (new and resumed) and the save slots.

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
