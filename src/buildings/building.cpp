#include "buildings/building.h"

void Building::Start() { Place(); }
void Building::OnDisable() { Remove(); }
void Building::GetRateChange() {}
void Building::GetHPRateChange() {}
int Building::RandResFunc() { return 3; }
void Building::GoldResFun() {}
int Building::HealthResFunc() { return 1; }
TimedRoutine Building::GetRateChangeCo() { co_return; }
TimedRoutine Building::GetHPRateChangeCo() { co_return; }
void Building::Place() { placed_ = true; }
void Building::Remove() { placed_ = false; }

void Building::VisitFields(FieldVisitor& v) {
  v.Field("buildingIndex", buildingIndex);
  v.Field("groundExp", groundExp);
  v.Field("supply", supply);
  v.Field("armory", armory);
  v.Field("lab", lab);
  v.Field("goldInc", goldInc);
  v.Field("randResourse", randResourse);
  v.Field("blackMarket", blackMarket);
  v.Field("storage", storage);
  v.Field("hospital", hospital);
  v.Field("maxIncValue", maxIncValue);
  v.Field("incFireRate", incFireRate);
  v.Field("incLabRate", incLabRate);
  v.Field("goldIncValue", goldIncValue);
  v.Field("startGetRate", startGetRate);
  v.Field("getRate", getRate);
  v.Field("perWaterRate", perWaterRate);
  v.Field("blackMarketLv2", blackMarketLv2);
  v.Field("blackMarketLv3", blackMarketLv3);
  v.Field("addMaxGold", addMaxGold);
  v.Field("addMaxMineral", addMaxMineral);
  v.Field("addMaxGas", addMaxGas);
  v.Field("startGetHpRate", startGetHpRate);
  v.Field("getHpRate", getHpRate);
  v.Field("perRoadRate", perRoadRate);
}
