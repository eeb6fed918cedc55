#include "board/build_manager.h"

#include <cmath>

#include "board/make_pre_type.h"
#include "buildings/building.h"
#include "platform/engine.h"
#include "platform/scene_object.h"

BuildManager* BuildManager::Inst = nullptr;

void BuildManager::Awake() {
  if (Inst && Inst != this) {
    GetScene().Destroy(gameObject());
    return;
  }
  Inst = this;
}

void BuildManager::OnDestroy() {
  if (Inst == this) Inst = nullptr;
}

void BuildManager::Start() {
  CreateGrids();
  wsPosX = wsPosZ = mapSize / 2;
  if (MakePreType::Inst) {
    MakePreType::Inst->BuildCatalogue();
    types = &MakePreType::Inst->GiveTypes();
    objSprite = &MakePreType::Inst->GiveSprite();
    typeNums = &MakePreType::Inst->GiveTypeNums();
  }
  RoundFinishReroll();
}

void BuildManager::CreateGrids() {
  size_t n = static_cast<size_t>(std::max(mapSize, 0));
  haveGround.assign(n, std::vector<bool>(n, false));
  canBuild.assign(n, std::vector<bool>(n, false));
  isRoad.assign(n, std::vector<bool>(n, false));
  isWater.assign(n, std::vector<bool>(n, false));
  isTowel.assign(n, std::vector<bool>(n, false));
  grounds.assign(n, std::vector<Ref<SceneObject>>(n));
  roadObjs.assign(n, std::vector<Ref<SceneObject>>(n));
  waterObjs.assign(n, std::vector<Ref<SceneObject>>(n));
  towelObjs.assign(n, std::vector<Ref<SceneObject>>(n));
  roadNums.assign(n, std::vector<int>(n, 0));
  cantBuildIndex.assign(n, std::vector<std::vector<int>>(n));
}

bool BuildManager::InGrid(int x, int z) const {
  return x >= 0 && z >= 0 && x < mapSize && z < mapSize && x < static_cast<int>(haveGround.size());
}

void BuildManager::LayGround(int x, int z, bool setCanBuild) {}
void BuildManager::MakeStartGround(int posX, int posZ) {}
void BuildManager::MakeGround(int posX, int posZ) {}
void BuildManager::CheckGroundInvoke() {}
void BuildManager::CheckAllGroundSide() {}
void BuildManager::CheckGroundSide(int posX, int posZ) {}
void BuildManager::ActiveGroundDeactive() {}
void BuildManager::WidenBox(int x0, int x1, int z0, int z1) {}
TimedRoutine BuildManager::GroundDeactiveCo() { co_return; }

void BuildManager::SelectButtonCheck(int index) {}
int BuildManager::MakeRand() { return 0; }
std::string BuildManager::TypeIntValue(int turretIndex) { return roadSprite; }
void BuildManager::RoundFinishReroll() {}
void BuildManager::RerollBtn(bool needGold) {}
void BuildManager::CheckBtnActive() {}
void BuildManager::BuyCanBuildCount() {}
void BuildManager::LODChangeSetText(int lodIndex) {}
void BuildManager::InCostChangeSetValueOne() {}
void BuildManager::SetCostText(Text* label, int price, bool free) const {}
std::string BuildManager::PriceLabel(int price) const { return std::string(1, minus) + std::to_string(price) + g; }

void BuildManager::MakePreRoad(int index) {}
void BuildManager::RotPlus() {}
void BuildManager::RotMinus() {}
void BuildManager::FixRoad() {}
void BuildManager::CancelPreRoad() {}
void BuildManager::NeedResourseText(int m, int g) {}
void BuildManager::MakeNewWSPos() {}
void BuildManager::MakePreArray(int index) {}
void BuildManager::MakePreRot(int index) {}

void BuildManager::MakeRoad(int roadIndex, int objectType, int addX, int addZ, int roadNum, bool load) {}
int BuildManager::RoadNumsCheck(int posX, int posZ, int roadIndex) const { return 0; }
int BuildManager::MakeRoadNum(int a, int b) const {
  if (a == 0) return b;
  if (b == 0 || a == b) return a;
  return 5;
}
void BuildManager::GroundStateChange(int posX, int posZ, int roadIndex) {}
void BuildManager::StartSetting() {}
void BuildManager::LoadStartSetting() {}
void BuildManager::PlaceFreeTurret(int x, int z) {}
void BuildManager::ApplyWaveRoads() {}

void BuildManager::CheckArmorySideTowel(bool active, float incRate, int posX, int posZ) {}
void BuildManager::CheckLabSideTowel(bool active, float incRate, int posX, int posZ) {}
int BuildManager::CheckTowelSideArmory(Turret* t, int posX, int posZ) { return 0; }
int BuildManager::CheckTowelSideLab(Turret* t, int posX, int posZ) { return 0; }
int BuildManager::CheckWaterCount(int posX, int posZ) { return 0; }
int BuildManager::CheckHospitalCount(int posX, int posZ) { return 0; }
int BuildManager::CheckHospitalCountWithSide(int posX, int posZ) { return 0; }
void BuildManager::CheckRandResBuilding(int posX, int posZ) {}
Turret* BuildManager::TurretAt(int x, int z) const { return nullptr; }
Building* BuildManager::BuildingAt(int x, int z) const { return nullptr; }

void BuildManager::CamShake() {}

glm::ivec2 BuildManager::RoundToCell(const glm::vec3& p) {
  return {static_cast<int>(std::nearbyint(p.x)), static_cast<int>(std::nearbyint(p.z))};
}

glm::ivec2 BuildManager::CellOf(const SceneObject* o) {
  glm::vec3 p = o->transform.Position();
  return {static_cast<int>(p.x), static_cast<int>(p.z)};
}

void BuildManager::VisitFields(FieldVisitor& v) {
  v.Field("mapSize", mapSize);
  v.Field("minX", minX);
  v.Field("maxX", maxX);
  v.Field("minZ", minZ);
  v.Field("maxZ", maxZ);
  v.Field("wsPosX", wsPosX);
  v.Field("wsPosZ", wsPosZ);
  v.Field("rerollCost", rerollCost);
  v.Field("bcbcCost", bcbcCost);
  v.Field("costChange", costChange);
  v.Field("freeRerollState", freeRerollState);
  v.Field("freeBuildCountState", freeBuildCountState);
  v.Field("preCanBuild", preCanBuild);
  v.Field("cur", cur);
  v.Field("needMineral", needMineral);
  v.Field("needGas", needGas);
  v.Field("inShake", inShake);
}
