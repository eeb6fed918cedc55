/*
 * Shows each achievement's counter against its target and pays gems when a reached one is claimed.
 * The counters belong to GameManager: OnEnable and GetBtn fetch the pointer to them, and Reached
 * and RateText read through it, taking null as not reached and as 0. A claim takes the target off
 * the counter instead of marking it done, so any surplus counts towards the next claim.
 */
#include "meta/achievements_panel.h"

#include <climits>

#include "core/game_manager.h"
#include "core/ui_refs.h"
#include "platform/engine.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "presentation/sound_manager.h"

int AchievementsPanel::GetAchiveValue(int index) const {
  // An index without a target can never be reached.
  if (index < 0 || index >= GetAVLength()) return INT_MAX;
  return achiveValues[index];
}

// False without counters or for an index outside them, which lets GetBtn subscript the counters
// once this has returned true.
bool AchievementsPanel::Reached(int index) const {
  if (!curValues || index < 0 || index >= static_cast<int>(curValues->size())) return false;
  return (*curValues)[index] >= GetAchiveValue(index);
}

std::string AchievementsPanel::RateText(int index) const {
  int counter = curValues && index >= 0 && index < static_cast<int>(curValues->size()) ? (*curValues)[index] : 0;
  return std::string(1, open) + std::to_string(counter) + sl + std::to_string(GetAchiveValue(index)) + close;
}

// Checks only the upper bound, so index must not be negative; OnEnable counts from 0 and GetBtn
// has passed Reached by then.
void AchievementsPanel::ShowRate(int index) {
  if (index < static_cast<int>(rateTexts.size())) ui::SetText(rateTexts[index], RateText(index));
}

// The targets set the length of the loop. The button and text lists may be shorter, so each is
// checked against its own size.
void AchievementsPanel::OnEnable() {
  GameManager* gm = GameManager::Inst.Get();
  curValues = gm ? &gm->achievementValues : nullptr;
  for (int i = 0; i < GetAVLength(); ++i) {
    // Showing only ever unlocks a button; a claim locks it again.
    if (Reached(i) && i < static_cast<int>(getBtns.size()))
      if (Button* b = getBtns[i].Get()) b->interactable = true;
    ShowRate(i);
  }
}

void AchievementsPanel::GetBtn(int index) {
  GameManager* gm = GameManager::Inst.Get();
  if (!gm) return;
  curValues = &gm->achievementValues;  // the same array; taken again in case the panel was never shown
  // The button is locked below the target; a stray call must not pay for nothing either.
  if (!Reached(index)) {
    Log::Warning("achievement " + std::to_string(index) + " cannot be claimed yet");
    return;
  }
  // An achievement without a reward entry pays 0, yet its counter is still reduced below.
  gm->gem += index < static_cast<int>(achiveRewards.size()) ? achiveRewards[index] : 0;
  gm->GemTextChange();
  // A reference into GameManager's array, so the subtraction changes the live counter before it is
  // stored. With a target of 10, a counter of 25 drops to 15 and can be claimed again; the next
  // claim leaves 5 and locks the button.
  int& counter = (*curValues)[index];
  counter -= achiveValues[index];
  // The key must stay the Achievements prefix of core/stored_keys.h followed by the index.
  Engine::Current().Store().SetInt("Achievements" + std::to_string(index), counter);
  if (index < static_cast<int>(getBtns.size()))
    if (Button* b = getBtns[index].Get()) b->interactable = Reached(index);
  if (SoundManager* sm = SoundManager::Inst.Get()) sm->GetGoldSoundPlay();
  ShowRate(index);
}

void AchievementsPanel::VisitFields(FieldVisitor& v) {
  v.Field("achiveValues", achiveValues);
  v.Field("achiveRewards", achiveRewards);
  // The visitor needs the array itself, so the field is missing until the counters have been
  // fetched.
  if (curValues) v.Field("curValues", *curValues);
  v.Field("sl", sl);
  ui::CharField(v, "open", open);
  ui::CharField(v, "close", close);
  v.Ref("rateTexts", rateTexts);
  v.Ref("getBtns", getBtns);
}
