/*
 * Holds the run's health, gold, mineral, gas and supply, and redraws the matching text after each
 * change. Gains and costs go through the same change methods, a cost being a negative value.
 * ClampedAdd applies the caps for all of them but supply, which is only compared with its cap.
 * StartResSetting fills the values of a new run from the start values and stat levels, while
 * ApplyRates works out the rates and hands two of them to the spawner. Two endless routines count
 * play time.
 */
#include "core/game_manager.h"

#include "core/instances.h"
#include "core/stored_keys.h"
#include "core/ui_refs.h"
#include "platform/text.h"
#include "presentation/res_change_canvas.h"

// GameManager: the run's resources and their HUD texts, the rates the stat
// upgrades feed, and the two play-time clocks.

namespace {
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kRed{1, 0, 0, 1};
}  // namespace

// Only gains are capped; a loss is applied in full and may go below zero. With cap 100, 90 plus 20
// gives 100. A value already above the cap, say 120, stays 120 on a gain instead of being cut
// down.
int GameManager::ClampedAdd(int current, int value, int cap) {
  if (value <= 0) return current + value;
  if (current + value <= cap) return current + value;
  if (current < cap) return cap;
  return current;
}

void GameManager::TextColorChange(Text* text, int maxValue, int value) {
  // Red starts at the cap itself: 99 of 100 is white, 100 of 100 is red.
  if (text) text->color = maxValue - value > 0 ? kWhite : kRed;
}

void GameManager::HealthTextChange(int value) {
  health = ClampedAdd(health, value, maxHealth);
  ui::SetText(healthText, std::to_string(health) + sl + std::to_string(maxHealth));
  // Damage can bring health to zero more than once; RoundFail returns at once when the run is
  // already over.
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
  int before = gold;
  gold = ClampedAdd(gold, value, maxGold);
  if (value > 0) {
    // Counts the part of a gain that the cap swallowed. With gold 95, cap 100 and a gain of 20,
    // gold rises by 5 and 15 are added here, while the achievement still counts all 20.
    goldLostAtCap += value - (gold - before);
    AddAchieveValueBy(4, value);
  }
  RedrawGold();
}

void GameManager::MineralTextChange(int value) {
  mineral = ClampedAdd(mineral, value, maxMineral);
  if (value > 0) AddAchieveValueBy(5, value);
  RedrawMineral();
}

void GameManager::GasTextChange(int value) {
  gas = ClampedAdd(gas, value, maxGas);
  // Gas and mineral add to the same achievement counter, again with the full gain and not the
  // capped one.
  if (value > 0) AddAchieveValueBy(5, value);
  RedrawGas();
}

// Supply is not clamped, so it can pass its cap; builders have to ask MaxSupplyCheck. A value of 0
// only redraws, which the two cap changes use.
void GameManager::SupplyTextChange(int value) {
  supply += value;
  if (value > 0) ShowGain(4, value);
  RedrawSupply();
}

void GameManager::MaxSupplyChange(int value) {
  maxSupply += value;
  // StartRun sets gameStart after it has called the board's set-up, so cap changes made before
  // that show no gain.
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

int GameManager::StatLevel(int k) const { return stored::StatUp.Int(std::to_string(k)); }

// Each rate is worked out afresh from the stored stat level, so a repeated call does not add up. A
// resumed run needs it through LoadResSetting, because StartRun skips StartResSetting once
// isLoaded is set.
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
    // The counter stands last in the condition, so seconds before the start, in a pause or in
    // special mode are not counted. Thirty counted seconds add one to thisRoundPlayTime.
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
    // Unlike PlayTimeCo this also runs in special mode, and it takes sixty counted seconds for one
    // step.
    if (gameStart && !gamePaused && ++counter >= 60) {
      AddAchieveValue(3);
      counter = 0;
    }
  }
}
