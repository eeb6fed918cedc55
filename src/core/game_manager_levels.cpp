/*
 * Picks the difficulty level of a run and keeps its panel and unlocks in step. A level button
 * first sets the mode flag, since LevelNames and with it the valid index range depend on that
 * flag, then goes through ChooseLevel, which applies and stores the level and closes the panel.
 * Applying writes the level to the texts and to the spawner. Cleared levels are kept in the store,
 * and GetLodClearIndex reads them back and opens the matching buttons.
 */
#include "core/game_manager.h"

#include <algorithm>

#include "core/instances.h"
#include "core/stored_keys.h"
#include "core/ui_refs.h"
#include "platform/time.h"

// GameManager: difficulty levels, the level panel and unlocking.

const std::vector<std::string>& GameManager::LevelNames() const { return isSpecialMode ? s_bonus : s_lod; }

// The index must fit both lists, since ApplyLevel reads a name and a final wave with it and does
// no check of its own.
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

// An index out of range changes neither the level nor the stored choice, but the prices are still
// redrawn and the panel still closes.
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
  // Cleared level i opens bonus button i - 1: with lodClearIndex 2, buttons 0 and 1 are set, and
  // they respond only once playTime has reached 60.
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
  // Remembered so that closing hides this very mark, even if a button has switched the mode, and
  // so the image list, in between.
  activeCheckImg = imgs[index];
}

void GameManager::CheckImgDeactive() {
  if (activeCheckImg) ui::SetShown(activeCheckImg, false);
}

// Stores a count, not an index: clearing level 1 stores 2. The maximum keeps a replay of level 0
// from lowering it, and from 2 on nothing is written.
void GameManager::SetLodClearIndex(int index) {
  int cleared = stored::LodClear.Int();
  if (cleared < 2) Store().SetInt("LodClear", std::max(cleared, index + 1));
}

void GameManager::GetLodClearIndex() {
  lodClearIndex = stored::LodClear.Int();
  LodCCSet();
}

void GameManager::LodCCSet() {
  // Bounded by the controls as well, so no count (a field set by a tool) runs the loop past them.
  int controls = static_cast<int>(std::max({lodBtns.size(), specialLodBtns.size() + 1, needText.size()}));
  // With lodClearIndex 2 this opens level buttons 1 and 2 and bonus buttons 0 and 1, and hides
  // hints 1 and 2. Level button 0 is not touched.
  for (int i = 1; i <= std::min(lodClearIndex, controls); ++i) {
    if (i < static_cast<int>(lodBtns.size())) ui::SetInteractable(lodBtns[i], true);
    if (i - 1 < static_cast<int>(specialLodBtns.size())) ui::SetInteractable(specialLodBtns[i - 1], playTime >= 60);
    if (i < static_cast<int>(needText.size())) ui::SetShown(needText[i], false);
  }
}
