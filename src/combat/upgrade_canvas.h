/*
 * Declares a panel whose widget lists are all indexed by upgrade group, with one bar of segments
 * per group and kind.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

class Button;
class Text;

// The upgrade panel: per group the next damage / fire-rate cost, level bars
// and turret counts.
class UpgradeCanvas : public Component {
 public:
  TD_COMPONENT(UpgradeCanvas)
  int maxUpgIndex = 5;
  // Lists may be shorter than the number of groups; missing entries are skipped.
  std::vector<Ref<Button>> damageUpgBtn;
  std::vector<Ref<Button>> rateUpgBtn;
  std::vector<Ref<Text>> damageCostText;
  std::vector<Ref<Text>> fireRateCostText;
  char dash = '-';
  char g = 'g';
  // Price of the first level; level n costs n times this. The manager's upgradeStartGold replaces
  // the default.
  int basicUpgCost = 4;
  std::vector<Ref<Text>> countText;
  std::string count = "Count : ";
  // Segment i stands for level i + 1.
  std::vector<Ref<SceneObject>> damageBar_Type0, damageBar_Type1, damageBar_Type2, damageBar_Type3;
  std::vector<Ref<SceneObject>> rateBar_Type0, rateBar_Type1, rateBar_Type2, rateBar_Type3;

  void Start() override;
  void OnEnable() override;
  void AllTextSetting(const std::vector<int>& damageLevels, const std::vector<int>& fireRateLevels);
  // Here upgradeIndex is the level to buy next, one above the level owned.
  void DamageTextChange(int index, int upgradeIndex);
  void FireRateTextChange(int index, int upgradeIndex);
  void VisitFields(FieldVisitor& v) override;

 private:
  void BarObjActive(int kind, int group, int level);
  void UnderBarObjActive(int kind, int group, int level);
  std::vector<Ref<SceneObject>>* Bar(int kind, int group);
  void CopyCostUnit();
  // Keeps CopyCostUnit from running its copy twice.
  bool costUnitCopied_ = false;
};
