#include "combat/upgrade_canvas.h"

void UpgradeCanvas::Start() {}
void UpgradeCanvas::OnEnable() {}
void UpgradeCanvas::AllTextSetting(const std::vector<int>& damageLevels, const std::vector<int>& fireRateLevels) {
  (void)damageLevels, (void)fireRateLevels;
}
void UpgradeCanvas::DamageTextChange(int index, int upgradeIndex) { (void)index, (void)upgradeIndex; }
void UpgradeCanvas::FireRateTextChange(int index, int upgradeIndex) { (void)index, (void)upgradeIndex; }
void UpgradeCanvas::VisitFields(FieldVisitor& v) { v.Field("basicUpgCost", basicUpgCost); }
void UpgradeCanvas::BarObjActive(int kind, int group, int level) { (void)kind, (void)group, (void)level; }
void UpgradeCanvas::UnderBarObjActive(int kind, int group, int level) { (void)kind, (void)group, (void)level; }
std::vector<Ref<SceneObject>>* UpgradeCanvas::Bar(int kind, int group) { (void)kind, (void)group; return nullptr; }
void UpgradeCanvas::CopyCostUnit() {}
