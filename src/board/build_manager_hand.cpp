/*
 * Deals the build hand and handles the two purchases around it, a reroll and an extra placement.
 * DrawButton picks a random catalogue entry and hands its number, icon and badge to a BuildBtn;
 * the round-end deal and the reroll both go through it. Each purchase charges at the current
 * price, then may raise that price, and last rolls whether the next one is free.
 */
#include "board/build_manager.h"

#include "board/build_btn.h"
#include "core/instances.h"
#include "core/ui_refs.h"
#include "platform/button.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene_object.h"
#include "platform/text.h"

// BuildManager: the build hand, its reroll and the bought placements, and
// the prices of both by level.

namespace {
// Skips references that are empty or whose button is gone, so the callbacks can take a live button
// for granted.
template <class F>
void ForEachButton(const std::vector<Ref<Button>>& buttons, F f) {
  for (const Ref<Button>& b : buttons)
    if (Button* button = b.Get()) f(*button);
}
}  // namespace

// An index outside the hand leaves the earlier selection in place.
void BuildManager::SelectButtonCheck(int index) {
  if (index >= 0 && index < static_cast<int>(roadAndTurretBtns.size())) selectBtn = roadAndTurretBtns[index];
}

// The result serves directly as a catalogue index, so DrawButton rules out an empty catalogue
// before calling.
int BuildManager::MakeRand() {
  int n = types ? static_cast<int>(types->size()) : 0;
  return Random::Range(0, n);
}

std::string BuildManager::TypeIntValue(int turretIndex) {
  if (!typeNums || turretIndex < 0 || turretIndex >= static_cast<int>(typeNums->size())) return roadSprite;
  auto badge = [this](const std::vector<std::string>& list, size_t i) {
    return i < list.size() ? list[i] : roadSprite;
  };
  // Numbers 5 to 19 and 20 to 34 share badges at a distance of 15: type 22 gets the same badge as
  // type 7, b_TypeSprite[4]. A number without a case, or a badge list that is too short, falls
  // back to roadSprite.
  switch ((*typeNums)[turretIndex]) {
    case 3: return badge(b_TypeSprite, 0);
    case 4: return badge(b_TypeSprite, 1);
    case 5: case 20: return badge(b_TypeSprite, 2);
    case 6: case 21: return badge(b_TypeSprite, 3);
    case 7: case 22: return badge(b_TypeSprite, 4);
    case 8: case 23: return badge(b_TypeSprite, 5);
    case 9: case 24: return badge(b_TypeSprite, 6);
    case 10: case 25: return badge(b_TypeSprite, 7);
    case 11: case 26: return badge(b_TypeSprite, 8);
    case 12: case 13: case 27: case 28: return badge(t_TypeSprite, 0);
    case 16: case 18: case 31: case 33: return badge(t_TypeSprite, 1);
    case 14: case 17: case 29: case 32: return badge(t_TypeSprite, 2);
    case 15: case 19: case 30: case 34: return badge(t_TypeSprite, 3);
    default: return roadSprite;
  }
}

void BuildManager::DrawButton(BuildBtn* btn) {
  if (!btn) return;
  if (!types || types->empty()) {
    Log::Error("BuildManager: the build catalogue is empty; the hand keeps its offers.");
    return;
  }
  int e = MakeRand();
  // The same index reads types, objSprite and typeNums, so the three must keep one order. An entry
  // without an icon is still dealt, with an empty sprite name.
  std::string icon = objSprite && e < static_cast<int>(objSprite->size()) ? (*objSprite)[e] : std::string();
  btn->SetTurretNum(e, icon, TypeIntValue(e));
}

// Deals to every button at no charge and makes each one usable whatever canBuildCount says. The
// offer is set before NotCoJustChange, which takes the place of the RerollCoStart used by a paid
// reroll.
void BuildManager::RoundFinishReroll() {
  ForEachButton(roadAndTurretBtns, [this](Button& b) {
    b.gameObject()->SetActive(true);
    b.interactable = true;
    BuildBtn* btn = b.gameObject()->GetComponent<BuildBtn>();
    DrawButton(btn);
    if (btn) btn->NotCoJustChange();
  });
}

void BuildManager::RerollBtn(bool needGold) {
  GameManager* gm = GameManager::Inst.Get();
  if (!gm) return;
  if (needGold && !freeRerollState) {
    // Too little gold ends the call before anything is dealt. With 3 gold and a price of 4, the
    // hand, the price and the free state all stay as they were.
    if (gm->gold < rerollCost) {
      if (Sound()) Sound()->LackSoundPlay();
      return;
    }
    gm->GoldTextChange(-rerollCost);
  }
  if (Sound()) Sound()->RerollSoundPlay();
  ForEachButton(roadAndTurretBtns, [this, gm](Button& b) {
    b.gameObject()->SetActive(true);
    // Only switches buttons on; with no placements left, a button keeps the state it had.
    if (gm->canBuildCount > 0) b.interactable = true;
    BuildBtn* btn = b.gameObject()->GetComponent<BuildBtn>();
    DrawButton(btn);
    if (btn) btn->RerollCoStart();
  });
  if (!freeRerollState) {
    gm->useGold += rerollCost;
    if (costChange) ++rerollCost;
  }
  // Rolled after the current reroll is settled, because the result applies to the next one. Draws
  // below the rate make it free, so a rate of 0 never does.
  freeRerollState = Random::Range(0, 100) < gm->freeRerollRate;
  SetCostText(rerollCostText.Get(), rerollCost, freeRerollState);
}

// One shown button is enough to stop here. Empty references count as hidden, and the deal that
// follows skips the gold check.
void BuildManager::CheckBtnActive() {
  for (const Ref<Button>& b : roadAndTurretBtns)
    if (b && b->gameObject()->ActiveSelf()) return;
  RerollBtn(false);
}

void BuildManager::BuyCanBuildCount() {
  GameManager* gm = GameManager::Inst.Get();
  if (!gm) return;
  if (!freeBuildCountState) {
    if (gm->gold < bcbcCost) {
      if (Sound()) Sound()->LackSoundPlay();
      return;
    }
    // The old price is booked and charged before it goes up. At a price of 2 with costChange set,
    // 2 is added to useGold, -2 goes to GoldTextChange, and the next purchase costs 3.
    gm->useGold += bcbcCost;
    gm->GoldTextChange(-bcbcCost);
    if (costChange) ++bcbcCost;
  }
  if (Sound()) Sound()->ButtonSound1Play();
  ++gm->canBuildCount;
  gm->BuildCountTextChange();
  // The new placement makes shown offers usable again, while hidden buttons stay untouched.
  ForEachButton(roadAndTurretBtns, [](Button& b) {
    if (b.gameObject()->ActiveSelf()) b.interactable = true;
  });
  freeBuildCountState = Random::Range(0, 100) < gm->freeBuildCountRate;
  SetCostText(bcbcCostText.Get(), bcbcCost, freeBuildCountState);
}

void BuildManager::LODChangeSetText(int lodIndex) {
  // Both tables must have entries, since the fallback to n - 1 would wrap around on an empty one.
  // With the default tables, level 1 costs a fixed 2, while level 2 starts at 1 and rises.
  if (!lodPrice.empty() && !lodCostChange.empty()) {
    // A level without an entry of its own, below or above the table, takes the last.
    auto pick = [lodIndex](size_t n) { return lodIndex >= 0 && static_cast<size_t>(lodIndex) < n ? lodIndex : n - 1; };
    costChange = lodCostChange[pick(lodCostChange.size())];
    rerollCost = bcbcCost = lodPrice[pick(lodPrice.size())];
  }
  SetCostText(rerollCostText.Get(), rerollCost, false);
  SetCostText(bcbcCostText.Get(), bcbcCost, false);
}

// Only climbing prices go back to 1; a level with fixed prices keeps its own.
void BuildManager::InCostChangeSetValueOne() {
  if (!costChange) return;
  rerollCost = bcbcCost = 1;
  SetCostText(rerollCostText.Get(), rerollCost, false);
  SetCostText(bcbcCostText.Get(), bcbcCost, false);
}

// A price of 12 reads "-12g" with the default characters.
std::string BuildManager::PriceLabel(int price) const {
  return std::string(1, minus) + std::to_string(price) + std::string(1, g);
}

void BuildManager::SetCostText(Text* label, int price, bool free) const {
  if (!label) return;
  label->text = free ? std::string(1, minus) + "0" + std::string(1, g) : PriceLabel(price);
}
