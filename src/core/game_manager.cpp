#include "core/game_manager.h"

#include <algorithm>

#include "combat/turret.h"
#include "core/ui_refs.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/sound_manager.h"

namespace {
KeyValueStore& Store() { return Engine::Current().Store(); }

SoundManager* Sound() { return SoundManager::Inst.Get(); }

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

void GameManager::Start() {
  if (!registered_) return;
  Time::SetTargetFrameRate(30);
  gem = Store().GetInt("GEM", 0);
  MakeUpgTypeTurretList();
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

void GameManager::ReadAchievements() {
  achievementValues.clear();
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
  RedrawSupply();
}

void GameManager::MaxSupplyChange(int value) {
  maxSupply += value;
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

void GameManager::WaveStart() {}
void GameManager::WaveFinish() {}
void GameManager::ClearAllRound() {}
void GameManager::RoundFail() {}
void GameManager::GameSpeedChange() {}
void GameManager::PauseBtn() {}
void GameManager::GoMenuBtn() {}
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

void GameManager::SettingRewardGem(bool clear) { (void)clear; }
void GameManager::AddExtraReward() {}
void GameManager::FillResultPanel(SceneObject* panel) { (void)panel; }
void GameManager::FreeRunSlot() {}
void GameManager::RestorePlaySpeed() {}
void GameManager::ShowWayLines(bool active) { (void)active; }

// ---- difficulty levels -----------------------------------------------------

void GameManager::LodPanelActiveBtn() {}
void GameManager::LodPanelExitBtn() {}
void GameManager::LODChangeBtn(int index) { (void)index; }
void GameManager::SpecialRoundSelectBtn(int index) { (void)index; }
void GameManager::LastSelectLodIndex(int index) { (void)index; }
void GameManager::ApplyLevel(int index, bool storeChoice) { (void)index, (void)storeChoice; }
void GameManager::SpecialRoundLodChange(int index) { (void)index; }
void GameManager::SetLodClearIndex(int index) { (void)index; }
void GameManager::GetLodClearIndex() {}
void GameManager::LodCCSet() {}
void GameManager::CheckImgActive(int index) { (void)index; }
void GameManager::CheckImgDeactive() {}

// ---- save slots and run starts ---------------------------------------------

void GameManager::NewSaveInfo() {}
void GameManager::SaveInfo(int index) { (void)index; }
void GameManager::LoadAndStartBtn(int index) { (void)index; }
void GameManager::LoadGameStart() {}
void GameManager::GameStartBtn() {}
void GameManager::LoadingBarCanvasActive(bool active) { ui::SetShown(loadingBarCanvas, active); }
int GameManager::FindOldestFileNum() const { return 0; }
void GameManager::SetFileNum() {}
void GameManager::LoadInfo(int index) { (void)index; }
void GameManager::SaveUpgradeIndex(int index) { (void)index; }
void GameManager::LoadUpgradeIndex(int index) { (void)index; }

// ---- menus and panel switching ---------------------------------------------

void GameManager::OptionBtn() {}
void GameManager::OptionExitBtn() {}
void GameManager::GuideBtn() {}
void GameManager::GuideExitBtn() {}
void GameManager::AchievementsBtn() {}
void GameManager::AchievementsExitBtn() {}
void GameManager::ShopBtn() {}
void GameManager::ShopExitBtn() {}
void GameManager::UpgStatsBtn() {}
void GameManager::UpgStatsExitBtn() {}
void GameManager::NewLoadCanvasActive() {}
void GameManager::SoundActiveBtn() {}
void GameManager::BuildCanvasActive() {}
void GameManager::BuildManagerCanvasChange() {}
void GameManager::BCBControl(bool active) { (void)active; }
void GameManager::ButtonActiveCtrl(bool active) {
  ui::SetShown(startWaveBtn, active);
  ui::SetShown(buildCanvasBtn, active);
}
void GameManager::MakeBuildBtnImgChange(bool isOpen) { ui::SetSprite(buildCanvasBtn, isOpen ? closePanel : openPanel); }
void GameManager::MakeUpgradeBtnImgChange(bool isOpen) {
  ui::SetSprite(upgradeCanvasBtn, isOpen ? closeUpgradePanel : openUpgradePanel);
}
void GameManager::ButtonsActiveChange(bool active) { (void)active; }
void GameManager::TitlePanel(Ref<SceneObject> panel, bool show, int frameRate) {
  (void)panel, (void)show, (void)frameRate;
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

void GameManager::RemoveUpgTypeTurret(int type, Turret* t) { (void)type, (void)t; }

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

void GameManager::DamageUpgrade(int type) { (void)type; }
void GameManager::FireRateUpgrade(int type) { (void)type; }
void GameManager::UpgradeCanvasActive() {}

// ---- overheat and line shots -----------------------------------------------

void GameManager::SelectedTurretOverHeat() {}
void GameManager::MakeOverHeatEffect(const glm::vec3& position) { (void)position; }
void GameManager::OverHeatTurretInit() {}
void GameManager::PeneStateCheck() {}

// ---- board selection -------------------------------------------------------

void GameManager::CheckTAndBCanvas(int posX, int posZ) { (void)posX, (void)posZ; }
void GameManager::TurretCanvasActive(bool active, int turretIndex, int damage, float rate, int type, bool overHeat,
                                     bool lab, bool armory, bool percentDamage) {
  (void)active, (void)turretIndex, (void)damage, (void)rate, (void)type, (void)overHeat, (void)lab, (void)armory,
      (void)percentDamage;
}
void GameManager::TurretCanvasDeActive() {}
void GameManager::BuildingCanvasActive(bool active, int buildingIndex, int rate) {
  (void)active, (void)buildingIndex, (void)rate;
}
void GameManager::BuildingCanvasDeActive() {}
void GameManager::EnemyCanvasActiveChange() {}

// ---- production buildings and the black market -----------------------------

void GameManager::GoldIncBuildingCheck() {}
void GameManager::RandResourseBuildingCheck() {}
void GameManager::HospitalBuildingCheck() {}
void GameManager::GetResTurnChange() {}
void GameManager::StorageGetOrLose(int addMaxGold, int addMaxM, int addMaxGas) {
  maxGold += addMaxGold;
  maxMineral += addMaxM;
  maxGas += addMaxGas;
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
void GameManager::BlackMarketDoneBtn() {}

// ---- tools -----------------------------------------------------------------

void GameManager::VisitFields(FieldVisitor& v) {
  v.Field("gameStart", gameStart);
  v.Field("waveIsStart", waveIsStart);
  v.Field("gamePaused", gamePaused);
  v.Field("gameOver", gameOver);
  v.Field("gameFail", gameFail);
  v.Field("health", health);
  v.Field("maxHealth", maxHealth);
  v.Field("gold", gold);
  v.Field("maxGold", maxGold);
  v.Field("mineral", mineral);
  v.Field("maxMineral", maxMineral);
  v.Field("gas", gas);
  v.Field("maxGas", maxGas);
  v.Field("gem", gem);
}
