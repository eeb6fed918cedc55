/*
 * Answers what stands on the four sides of a cell and passes boosts between those neighbours.
 * TurretAt and BuildingAt turn a cell into a component or null, and the checks walk the offsets in
 * addXArray and addZArray through them. Some checks only count, while others also change the
 * turret or buildings involved.
 */
#include "board/build_manager.h"

#include "buildings/building.h"
#include "combat/turret.h"
#include "core/instances.h"
#include "platform/scene_object.h"

// BuildManager: the neighbourhood rules between turrets, buildings and water.

Turret* BuildManager::TurretAt(int x, int z) const {
  // Turrets and buildings share the towel grid, so a filled cell can still give null here when it
  // holds a building. InGrid has to come first, as it protects the indexing after it.
  if (!InGrid(x, z) || !isTowel[x][z] || !towelObjs[x][z]) return nullptr;
  return towelObjs[x][z]->GetComponent<Turret>();
}

Building* BuildManager::BuildingAt(int x, int z) const {
  if (!InGrid(x, z) || !isTowel[x][z] || !towelObjs[x][z]) return nullptr;
  return towelObjs[x][z]->GetComponent<Building>();
}

// Pushes the change outwards from the cell at posX, posZ to the turrets beside it.
// CheckTowelSideArmory works the other way, collecting boosts for one turret.
void BuildManager::CheckArmorySideTowel(bool active, float incRate, int posX, int posZ) {
  for (int i = 0; i < addArrayLength; ++i)
    if (Turret* t = TurretAt(posX + addXArray[i], posZ + addZArray[i])) t->ArmoryCountChange(active, incRate);
}

void BuildManager::CheckLabSideTowel(bool active, float incRate, int posX, int posZ) {
  for (int i = 0; i < addArrayLength; ++i)
    if (Turret* t = TurretAt(posX + addXArray[i], posZ + addZArray[i])) t->LabCountChange(active, incRate);
}

// Counts the side buildings of one kind and gives the turret the best of
// their boosts.
int BuildManager::CheckSideBoost(Turret* t, int posX, int posZ, bool Building::*kind, float Building::*boost,
                                 float Turret::*rate) {
  int count = 0;
  for (int i = 0; i < addArrayLength; ++i) {
    Building* b = BuildingAt(posX + addXArray[i], posZ + addZArray[i]);
    if (!b || !(b->*kind)) continue;
    // Boosts do not add up: sides of 0.2 and 0.5 on a rate of 0 leave 0.5 and a count of 2. The
    // rate is never lowered here, and a null turret gives a plain count.
    if (t && b->*boost > t->*rate) t->*rate = b->*boost;
    ++count;
  }
  return count;
}

// The member pointers choose which building flag is tested, which boost is read and which turret
// rate is raised, so one loop serves armories and labs.
int BuildManager::CheckTowelSideArmory(Turret* t, int posX, int posZ) {
  return CheckSideBoost(t, posX, posZ, &Building::armory, &Building::incFireRate, &Turret::fireRateIncRate);
}

int BuildManager::CheckTowelSideLab(Turret* t, int posX, int posZ) {
  return CheckSideBoost(t, posX, posZ, &Building::lab, &Building::incLabRate, &Turret::damageIncRate);
}

// Water has its own grid, so this reads isWater and not the towel objects.
int BuildManager::CheckWaterCount(int posX, int posZ) {
  int count = 0;
  for (int i = 0; i < addArrayLength; ++i) {
    int x = posX + addXArray[i], z = posZ + addZArray[i];
    if (InGrid(x, z) && isWater[x][z]) ++count;
  }
  return count;
}

int BuildManager::CheckHospitalCount(int posX, int posZ) {
  int count = 0;
  for (int i = 0; i < addArrayLength; ++i) {
    Building* b = BuildingAt(posX + addXArray[i], posZ + addZArray[i]);
    if (b && b->hospital) ++count;
  }
  return count;
}

// Unlike CheckHospitalCount, this also has each hospital it finds renew its rate, so it is not a
// pure query.
int BuildManager::CheckHospitalCountWithSide(int posX, int posZ) {
  int count = 0;
  for (int i = 0; i < addArrayLength; ++i) {
    Building* b = BuildingAt(posX + addXArray[i], posZ + addZArray[i]);
    if (!b || !b->hospital) continue;
    b->GetHPRateChange();
    ++count;
  }
  return count;
}

// Buildings without the randResourse flag are left alone.
void BuildManager::CheckRandResBuilding(int posX, int posZ) {
  for (int i = 0; i < addArrayLength; ++i) {
    Building* b = BuildingAt(posX + addXArray[i], posZ + addZArray[i]);
    if (b && b->randResourse) b->GetRateChange();
  }
}
