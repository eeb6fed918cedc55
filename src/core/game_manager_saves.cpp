#include "core/game_manager.h"

#include "combat/upgrade_canvas.h"
#include "core/instances.h"
#include "core/stored_keys.h"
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

// One run value of a save slot: its key family and the group number for the
// upgrade keys (the slot number follows), the member that holds it, and what
// a missing key reads as.
struct GameManager::SlotValue {
  const StoredRange* range;
  std::string group;
  int* member;
  int fallback;
  std::string Suffix(const std::string& slot) const { return group + slot; }
};

// The run values of a slot in the order they are written; saving and loading
// both walk it. Which of "ExtraGem" and "RoundPlayTime" is kept depends on the
// mode, so the mode ("Special") is known before the table is made.
std::vector<GameManager::SlotValue> GameManager::SlotValues() {
  std::vector<SlotValue> values;
  if (isSpecialMode)
    values.push_back({&stored::ExtraGem, "", &extraGem, 0});
  else
    values.push_back({&stored::RoundPlayTime, "", &thisRoundPlayTime, 0});
  values.push_back({&stored::LOD, "", &lodIndex, 0});
  // The table points into the upgrade arrays: one entry per turret group.
  if (damageUpgradeIndex.size() < kTurretGroups) damageUpgradeIndex.resize(kTurretGroups, 0);
  if (fireRateUpgradeIndex.size() < kTurretGroups) fireRateUpgradeIndex.resize(kTurretGroups, 0);
  for (size_t t = 0; t < kTurretGroups; ++t) {
    values.push_back({&stored::DUI, std::to_string(t), &damageUpgradeIndex[t], 0});
    values.push_back({&stored::FRUI, std::to_string(t), &fireRateUpgradeIndex[t], 0});
  }
  values.insert(values.end(), {{&stored::HP, "", &health, startHealth},
                               {&stored::Gold, "", &gold, startGold},
                               {&stored::Mineral, "", &mineral, startMineral},
                               {&stored::Gas, "", &gas, startGas},
                               {&stored::BmMaxSupply, "", &bmMaxSupply, 0},
                               {&stored::CBC, "", &canBuildCount, 1},
                               {&stored::KillCount, "", &killCount, 0},
                               {&stored::BuildTCount, "", &buildTCount, 0},
                               {&stored::BuildBCount, "", &buildBCount, 0},
                               {&stored::UseGold, "", &useGold, 0},
                               {&stored::UseMineral, "", &useMineral, 0},
                               {&stored::UseGas, "", &useGas, 0},
                               {&stored::BlackMarketCount, "", &blackMarketCount, 0}});
  return values;
}

void GameManager::SetFileNum() {
  for (int s = 0; s < kSaveSlots; ++s) {
    std::string n = std::to_string(s);
    if (stored::HaveSaveFile.Int(n) == 1) Store().SetInt(stored::FileNum.Key(n), stored::FileNum.Int(n) + 1);
  }
}

int GameManager::FindOldestFileNum() const {
  int best = 0;
  int bestAge = stored::FileNum.Int("0");
  for (int s = 1; s < kSaveSlots; ++s) {
    int age = stored::FileNum.Int(std::to_string(s));
    if (age > bestAge) {
      best = s;
      bestAge = age;
    }
  }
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
  int s = indexOfSaveAndLoad;
  if (s < 0 || s >= kSaveSlots) {
    s = 0;
    while (s < kSaveSlots && stored::HaveSaveFile.Int(std::to_string(s)) == 1) ++s;
    if (s == kSaveSlots) s = FindOldestFileNum();
  }
  // The slot just written holds the newest save: it becomes the youngest, so
  // the next save that needs a slot replaces an older one instead.
  Store().SetInt("HaveSaveFile" + std::to_string(s), 1);
  Store().SetInt("FileNum" + std::to_string(s), 0);
  SaveInfo(s);
  indexOfSaveAndLoad = s;
  Store().EndBatch();
}

int GameManager::NewestSaveSlot() const {
  int newest = -1, newestAge = 0;
  for (int s = 0; s < kSaveSlots; ++s) {
    std::string slot = std::to_string(s);
    if (stored::HaveSaveFile.Int(slot) != 1) continue;
    int age = stored::FileNum.Int(slot);
    if (newest < 0 || age < newestAge) {
      newest = s;
      newestAge = age;
    }
  }
  return newest;
}

void GameManager::ContinueBtn() {
  int s = NewestSaveSlot();
  if (s < 0) return;
  indexOfSaveAndLoad = s;
  LoadAndStartBtn(s);
}

bool GameManager::SaveOnHide() {
  if (!gameStart || gameOver || isGoMenu || waveIsStart || ui::IsShown(loadingBarCanvas)) return false;
  NewSaveInfo();
  return true;
}

void GameManager::SaveInfo(int index) {
  KeyValueStore& store = Store();
  std::string n = std::to_string(index);
  // The board holds its own batch open until its last column is written.
  store.BeginBatch();
  LoadingBarCanvasActive(true);
  store.SetInt("Special" + n, isSpecialMode ? 1 : 0);
  for (const SlotValue& v : SlotValues()) store.SetInt(v.range->Key(v.Suffix(n)), *v.member);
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
  isSpecialMode = stored::Special.Int(n) == 1;
  damageUpgradeIndex.assign(kTurretGroups, 0);
  fireRateUpgradeIndex.assign(kTurretGroups, 0);
  for (const SlotValue& v : SlotValues()) *v.member = v.range->Int(v.Suffix(n), v.fallback);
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
  if (UpgradeCanvas* uc = UC.Get()) uc->AllTextSetting(damageUpgradeIndex, fireRateUpgradeIndex);
  // Not saved: the cap follows the current level of stat 0.
  maxHealth = startHealth + StatLevel(0);
  StartTextChange();
  if (BuildManager* bm = Board()) {
    bm->LoadInfo(index);
    bm->LoadBtnInfo(index);
  } else {
    if (WaveSpawner* ws = Spawner()) ws->LoadCurrentWave(index);
    LoadingBarCanvasActive(false);
    LoadGameStart();
  }
}

void GameManager::LoadingBarCanvasActive(bool active) { ui::SetShown(loadingBarCanvas, active); }
