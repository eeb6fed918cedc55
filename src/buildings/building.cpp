/*
 * Applies a structure's effects to the game when it starts and takes back its bonuses when it is
 * disabled during play. Place and Remove test the same kind flags, which are independent, so one
 * building may combine several effects. Chance buildings keep a percentage that depends on their
 * surroundings; GetRateChange and GetHPRateChange refresh it, and RandResFunc and HealthResFunc
 * roll against it. Gains that deserve a visual go through PopUp.
 */
#include "buildings/building.h"

#include <algorithm>

#include "board/build_manager.h"
#include "board/road.h"
#include "core/game_manager.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "presentation/get_resourse.h"
#include "presentation/sound_manager.h"

namespace {
// std::remove only shifts the kept entries forward, so the erase is needed to shorten the list. An
// object that is not listed changes nothing.
void RemoveFrom(std::vector<Ref<SceneObject>>& list, SceneObject* obj) {
  list.erase(std::remove(list.begin(), list.end(), Ref<SceneObject>(obj)), list.end());
}
}  // namespace

glm::ivec2 Building::Cell() const { return BuildManager::CellOf(gameObject()); }

void Building::Start() { Place(); }

void Building::OnDisable() { Remove(); }

void Building::Place() {
  GameManager* gm = GameManager::Inst.Get();
  BuildManager* bm = BuildManager::Inst;
  // An object with a Road takes its index from there, replacing the value set on the building.
  if (Road* road = gameObject()->GetComponent<Road>()) buildingIndex = road->roadIndex;
  glm::ivec2 c = Cell();
  // Marks that there is something to undo; a building disabled before Start has run leaves the
  // totals alone.
  placed_ = true;
  if (groundExp && bm) {
    bm->MakeGround(c.x, c.y);
    bm->CheckGroundInvoke();
  }
  if (supply && gm) {
    gm->MaxSupplyChange(maxIncValue);
    PopUp(4);
  }
  if (armory && bm) bm->CheckArmorySideTowel(true, incFireRate, c.x, c.y);
  if (lab && bm) bm->CheckLabSideTowel(true, incLabRate, c.x, c.y);
  if (goldInc && gm) {
    gm->incGold += goldIncValue;
    gm->GoldTextChange(0);
    gm->goldIncBuilding.push_back(gameObject());
  }
  if (randResourse) {
    if (gm) gm->randResourseBuilding.push_back(gameObject());
    // With the default values a water count of 3 gives 20 + 3 * 5 = 35. Without a BuildManager the
    // rate is just the starting one.
    getRate = startGetRate + (bm ? bm->CheckWaterCount(c.x, c.y) : 0) * perWaterRate;
  }
  if (blackMarket && gm) {
    gm->BlackMarketActive();
    if (blackMarketLv2) gm->BlackMarketCanvasLastBtnUnlock();
    if (blackMarketLv3) gm->FreeBlackMarketOpen();
  }
  if (storage && gm) gm->StorageGetOrLose(addMaxGold, addMaxMineral, addMaxGas);
  if (hospital) {
    if (gm) gm->hospitalBuilding.push_back(gameObject());
    getHpRate = startGetHpRate + (bm ? bm->CheckHospitalCountWithSide(c.x, c.y) : 0) * perRoadRate;
  }
}

void Building::Remove() {
  GameManager* gm = GameManager::Inst.Get();
  // Only a building that applied its effects, removed during play, takes them back.
  if (!placed_ || !gm || !gm->gameStart || gm->gamePaused || gm->gameOver) return;
  // Cleared before the effects are undone, so a second disable cannot subtract them again.
  placed_ = false;
  BuildManager* bm = BuildManager::Inst;
  glm::ivec2 c = Cell();
  // The undo negates the current field values, not a stored copy, so they must stay the same
  // between Place and Remove or the totals will drift.
  if (supply) gm->MaxSupplyChange(-maxIncValue);
  if (armory && bm) bm->CheckArmorySideTowel(false, incFireRate, c.x, c.y);
  if (lab && bm) bm->CheckLabSideTowel(false, incLabRate, c.x, c.y);
  if (goldInc) {
    gm->incGold -= goldIncValue;
    gm->GoldTextChange(0);
    RemoveFrom(gm->goldIncBuilding, gameObject());
  }
  if (randResourse) RemoveFrom(gm->randResourseBuilding, gameObject());
  if (blackMarket) {
    gm->BlackMarketDestroyed();
    if (blackMarketLv2) gm->BlackMarketCanvasLastBtnLock();
    if (blackMarketLv3) gm->FreeBlackMarketClose();
  }
  if (storage) gm->StorageGetOrLose(-addMaxGold, -addMaxMineral, -addMaxGas);
  if (hospital) RemoveFrom(gm->hospitalBuilding, gameObject());
  StopRoutines();
}

void Building::GetRateChange() {
  // An inactive building starts no routine, so its rate stays as it was.
  if (IsActiveAndEnabled()) StartRoutine(GetRateChangeCo());
}

void Building::GetHPRateChange() {
  if (IsActiveAndEnabled()) StartRoutine(GetHPRateChangeCo());
}

TimedRoutine Building::GetRateChangeCo() {
  co_await WaitForSeconds(0.05);
  // The cell and its surroundings are read after the wait, so the rate reflects the board as it
  // stands then, not at the time of the request.
  glm::ivec2 c = Cell();
  getRate = startGetRate + (BuildManager::Inst ? BuildManager::Inst->CheckWaterCount(c.x, c.y) : 0) * perWaterRate;
}

TimedRoutine Building::GetHPRateChangeCo() {
  co_await WaitForSeconds(0.05);
  glm::ivec2 c = Cell();
  getHpRate =
      startGetHpRate + (BuildManager::Inst ? BuildManager::Inst->CheckHospitalCount(c.x, c.y) : 0) * perRoadRate;
}

void Building::PopUp(int sprite) {
  if (!getTemplate) return;
  SceneObject* obj = GetScene().Instantiate(*getTemplate, transform().Position());
  if (GetResourse* r = obj->GetComponent<GetResourse>()) r->SetSprite(sprite);
}

int Building::RandResFunc() {
  GameManager* gm = GameManager::Inst.Get();
  // The roll is 0 to 99, so a rate of 35 succeeds on 0 to 34, and a rate of 100 or more cannot
  // fail. The result 3 means nothing was gained.
  if (Random::Range(0, 100) >= getRate || !gm) return 3;
  int k = Random::Range(0, 2);
  // The resource is picked before its cap is checked: if the picked one is full the attempt is
  // lost, even when the other has room.
  if (k == 0 ? gm->mineral >= gm->maxMineral : gm->gas >= gm->maxGas) return 3;
  if (k == 0)
    gm->MineralTextChange(1);
  else
    gm->GasTextChange(1);
  // Here k serves as both sprite number and result: 0 for mineral, 1 for gas.
  PopUp(k);
  return k;
}

void Building::GoldResFun() {
  PopUp(3);
  if (SoundManager::Inst) SoundManager::Inst->GetGoldSoundPlay();
}

int Building::HealthResFunc() {
  GameManager* gm = GameManager::Inst.Get();
  // The result codes differ from RandResFunc: 0 means one health was gained, 1 means nothing was.
  if (Random::Range(0, 100) >= getHpRate || !gm) return 1;
  gm->HealthTextChange(1);
  PopUp(2);
  return 0;
}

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
