/*
 * Turns upgrade levels into cost labels, lit bar segments and button states. AllTextSetting draws
 * the whole panel from two lists of levels, while the two TextChange methods redraw a single group
 * and can be called on their own. Both paths fetch the cost unit before writing a price. Turret
 * counts are separate and are read each time the panel is enabled.
 */
#include "combat/upgrade_canvas.h"

#include "core/game_manager.h"
#include "platform/button.h"
#include "platform/text.h"

namespace {
// Null covers both an index outside the list and an unset reference, so callers need a single
// test.
template <class T>
T* At(const std::vector<Ref<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i].Get() : nullptr;
}
}  // namespace

void UpgradeCanvas::Start() { CopyCostUnit(); }

// The panel may write costs before it has ever been shown (a loaded run), so
// the unit is copied on first need as well as at start.
void UpgradeCanvas::CopyCostUnit() {
  // The copy happens once; later changes to upgradeStartGold do not reach the panel.
  if (costUnitCopied_) return;
  costUnitCopied_ = true;
  if (GameManager* gm = GameManager::Inst.Get()) basicUpgCost = gm->upgradeStartGold;
}

void UpgradeCanvas::OnEnable() {
  GameManager* gm = GameManager::Inst.Get();
  for (int i = 0; i < static_cast<int>(countText.size()); ++i)
    if (Text* t = countText[i].Get()) t->text = count + std::to_string(gm ? gm->GetUpgTypeTurretCount(i) : 0);
}

void UpgradeCanvas::AllTextSetting(const std::vector<int>& damageLevels, const std::vector<int>& fireRateLevels) {
  // A list shorter than the panel counts as level 0 for the missing groups.
  auto level = [](const std::vector<int>& levels, int i) { return i < static_cast<int>(levels.size()) ? levels[i] : 0; };
  for (int i = 0; i < static_cast<int>(damageCostText.size()); ++i) {
    // The TextChange methods expect the level to be bought next, hence the + 1.
    DamageTextChange(i, level(damageLevels, i) + 1);
    FireRateTextChange(i, level(fireRateLevels, i) + 1);
  }
  // The calls above light only the topmost reached segment, so the ones beneath are filled in
  // here. At level 3 they light segment 2, and this adds 0 and 1.
  for (int group = 0; group < 4; ++group) UnderBarObjActive(0, group, level(damageLevels, group));
  for (int group = 0; group < 4; ++group) UnderBarObjActive(1, group, level(fireRateLevels, group));
}

// upgradeIndex is the next level, so the bar shows one less. With a cost unit of 4, upgradeIndex 3
// lights the segment for level 2 and prices the next step at 12.
void UpgradeCanvas::DamageTextChange(int index, int upgradeIndex) {
  CopyCostUnit();
  BarObjActive(0, index, upgradeIndex - 1);
  Text* cost = At(damageCostText, index);
  if (cost) cost->text = std::to_string(upgradeIndex * basicUpgCost) + g;
  // With maxUpgIndex 5 this holds from 6 on, when all five levels are bought: the price just
  // written is replaced by the dash and the button is locked.
  if (upgradeIndex >= maxUpgIndex + 1) {
    if (Button* b = At(damageUpgBtn, index)) b->interactable = false;
    if (cost) cost->text = std::string(1, dash);
  }
}

// Follows the same steps as DamageTextChange, with bar kind 1 and the rate widgets.
void UpgradeCanvas::FireRateTextChange(int index, int upgradeIndex) {
  CopyCostUnit();
  BarObjActive(1, index, upgradeIndex - 1);
  Text* cost = At(fireRateCostText, index);
  if (cost) cost->text = std::to_string(upgradeIndex * basicUpgCost) + g;
  if (upgradeIndex >= maxUpgIndex + 1) {
    if (Button* b = At(rateUpgBtn, index)) b->interactable = false;
    if (cost) cost->text = std::string(1, dash);
  }
}

// Kind 0 selects the damage bars and any other value the rate bars. A group outside 0 to 3 gives
// null, which both callers treat as nothing to light.
std::vector<Ref<SceneObject>>* UpgradeCanvas::Bar(int kind, int group) {
  std::vector<Ref<SceneObject>>* damage[4] = {&damageBar_Type0, &damageBar_Type1, &damageBar_Type2, &damageBar_Type3};
  std::vector<Ref<SceneObject>>* rate[4] = {&rateBar_Type0, &rateBar_Type1, &rateBar_Type2, &rateBar_Type3};
  if (group < 0 || group > 3) return nullptr;
  return kind == 0 ? damage[group] : rate[group];
}

void UpgradeCanvas::BarObjActive(int kind, int group, int level) {
  std::vector<Ref<SceneObject>>* bar = Bar(kind, group);
  // Levels count from 1 and segments from 0. Level 0 or one beyond the bar lights nothing.
  if (!bar || level <= 0 || level > static_cast<int>(bar->size())) return;
  if (SceneObject* seg = (*bar)[level - 1].Get()) seg->SetActive(true);
}

void UpgradeCanvas::UnderBarObjActive(int kind, int group, int level) {
  std::vector<Ref<SceneObject>>* bar = Bar(kind, group);
  if (!bar || level <= 0) return;
  // Stops short of segment level - 1, which BarObjActive lights; at level 1 the loop does nothing.
  for (int i = 0; i <= level - 2 && i < static_cast<int>(bar->size()); ++i)
    if (SceneObject* seg = (*bar)[i].Get()) seg->SetActive(true);
}

void UpgradeCanvas::VisitFields(FieldVisitor& v) {
  v.Field("maxUpgIndex", maxUpgIndex);
  v.Field("basicUpgCost", basicUpgCost);
  v.Field("count", count);
  v.Ref("damageUpgBtn", damageUpgBtn);
  v.Ref("rateUpgBtn", rateUpgBtn);
  v.Ref("damageCostText", damageCostText);
  v.Ref("fireRateCostText", fireRateCostText);
  v.Ref("countText", countText);
  // The pairs hold pointers, so the visitor is handed the panel's own bars and not copies.
  for (auto [name, bar] : {std::pair{"damageBar_Type0", &damageBar_Type0}, {"damageBar_Type1", &damageBar_Type1},
                           {"damageBar_Type2", &damageBar_Type2}, {"damageBar_Type3", &damageBar_Type3},
                           {"rateBar_Type0", &rateBar_Type0}, {"rateBar_Type1", &rateBar_Type1},
                           {"rateBar_Type2", &rateBar_Type2}, {"rateBar_Type3", &rateBar_Type3}})
    v.Ref(name, *bar);
}
