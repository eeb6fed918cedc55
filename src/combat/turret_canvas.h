#pragma once
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

class Button;
class Image;
class Text;

// The turret panel: a snapshot of the selected turret, with the overheat
// button; closes itself after a few real seconds.
class TurretCanvas : public Component {
 public:
  TD_COMPONENT(TurretCanvas)
  std::vector<std::string> property;
  std::vector<std::string> turretNames;  // shown above what the turret does
  std::vector<std::string> turret_sprite;
  std::vector<std::string> type_sprite;
  Ref<Image> turretImg, typeImg;
  Ref<Image> labImg, armoryImg;
  Ref<Text> damageText, damageUpgText;
  Ref<Text> fireRateText, fireRateUpgText;
  Ref<Text> propertyText;
  Ref<Text> nameText;
  Ref<Button> overHeatBtn;
  std::string perS = "/s";
  char plus = '+';
  char percent = '%';
  float activeTime = 3;

  void OnEnable() override;
  void OnDisable() override;
  void ImgAndTextSetting(int turretIndex, int damage, float rate, int damageUpg, int fireRateUpg, bool overHeat,
                         bool lab, bool armory, bool percentDamage);
  int TypeIntCheck(int turretIndex) const;
  void OverHeatBtnImgChange();
  void SetActiveTime() { activeTime = 3; }
  void VisitFields(FieldVisitor& v) override;

 private:
  TimedRoutine ActiveTimeCo();
};
