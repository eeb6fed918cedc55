#pragma once
#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/object_template.h"

// Every non-turret structure on the board. Kind flags pick what it does; the
// values are authored per template.
class Building : public Component {
 public:
  TD_COMPONENT(Building)
  int buildingIndex = 0;
  bool groundExp = false;
  bool supply = false;
  bool armory = false;
  bool lab = false;
  bool goldInc = false;
  bool randResourse = false;
  bool blackMarket = false;
  bool storage = false;
  bool hospital = false;
  int maxIncValue = 2;
  float incFireRate = 1.5f;
  float incLabRate = 1.5f;
  int goldIncValue = 1;
  int startGetRate = 20;
  int getRate = 20;
  int perWaterRate = 5;
  bool blackMarketLv2 = false;
  bool blackMarketLv3 = false;
  int addMaxGold = 5;
  int addMaxMineral = 2;
  int addMaxGas = 2;
  int startGetHpRate = 20;
  int getHpRate = 20;
  int perRoadRate = 5;
  TemplateRef getTemplate;

  void Start() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

  int GiveGetRate() const { return getRate; }
  int GiveGetHpRate() const { return getHpRate; }
  // Recompute the rates 0.05 game seconds later, once the board has settled.
  void GetRateChange();
  void GetHPRateChange();
  int RandResFunc();
  void GoldResFun();
  int HealthResFunc();

 private:
  TimedRoutine GetRateChangeCo();
  TimedRoutine GetHPRateChangeCo();
  void Place();
  void Remove();
  void PopUp(int sprite);
  glm::ivec2 Cell() const;
  bool placed_ = false;
};
