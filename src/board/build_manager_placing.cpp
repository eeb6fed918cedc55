/*
 * Puts pieces on the board and keeps the grids, neighbour bans and road numbers in line with them.
 * MakeRoad places tiles, turrets and buildings at the working position plus an offset, clearing
 * what the cell held before recording the new piece. GroundStateChange then tells the side cells
 * which road shapes no longer fit. The start layout moves the working position along and calls
 * MakeRoad for each tile, then has the way points made once the roads stand.
 */
#include "board/build_manager.h"

#include <algorithm>

#include "board/ground.h"
#include "board/road.h"
#include "buildings/building.h"
#include "combat/turret.h"
#include "core/instances.h"
#include "core/ui_refs.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "pools/object_pooler.h"

// BuildManager: placing road tiles, turrets and buildings, and the start layout.

namespace {
// Exits of the road shapes, as bits in side order +Z, -Z, +X, -X. The start
// tile counts as opening to +Z for the neighbour rules.
constexpr int kExitBits[7] = {0b0001, 0b0011, 0b1100, 0b0110, 0b1010, 0b1001, 0b0101};
// Per side: shapes banned on the neighbour when the tile opens there (those
// without the facing exit) and when it does not (those with it).
constexpr int kBanWithExit[4][3] = {{2, 5, 6}, {2, 3, 4}, {1, 3, 6}, {1, 4, 5}};
// Shape 1 runs along Z and does not open to +X, so its +X neighbour may not have an exit to -X.
// That rules out shapes 2, 4 and 5, the third row.
constexpr int kBanWithoutExit[4][3] = {{1, 3, 4}, {1, 5, 6}, {2, 4, 5}, {2, 3, 6}};
// Per shape: the two sides its exits face, in the order the road-number check reads them.
constexpr int kExitSides[7][2] = {{-1, -1}, {0, 1}, {2, 3}, {1, 2}, {1, 3}, {0, 3}, {0, 2}};
}  // namespace

void BuildManager::MakeRoad(int roadIndex, int objectType, int addX, int addZ, int roadNum, bool load) {
  int x = wsPosX + addX, z = wsPosZ + addZ;
  // Any objectType other than 1 or 2 means a road tile. The index is checked against the chosen
  // list before anything is created or changed, so a refused call leaves the board as it was.
  const std::vector<TemplateRef>& list = objectType == 2 ? buildings : objectType == 1 ? towels : roads;
  if (!InGrid(x, z) || roadIndex < 0 || roadIndex >= static_cast<int>(list.size()) || !list[roadIndex]) {
    Log::Error("BuildManager: cannot place kind " + std::to_string(objectType) + " index " +
               std::to_string(roadIndex) + " at " + std::to_string(x) + "," + std::to_string(z) + ".");
    return;
  }
  GameManager* gm = GameManager::Inst.Get();
  // Effects appear only in a running game, and a load adds nothing to the build counts or
  // achievements.
  bool running = gm && gm->gameStart;
  glm::vec3 at(x, 0, z);
  SceneObject* obj = GetScene().Instantiate(*list[roadIndex], at);
  if (objectType == 2) {
    if (!load && gm) ++gm->buildBCount;
    if (running) ObjectPooler::SpawnFromPool("BuildTBEffect", at);
    if (!load && gm) gm->AddAchieveValue(1);
  } else if (objectType == 1) {
    if (!load && gm) ++gm->buildTCount;
    Turret* t = obj->GetComponent<Turret>();
    if (t && t->needTurn) {
      if (gm) gm->peneTurret.push_back(obj);
      static constexpr float kTurn[4] = {90, 180, -90, 0};
      // The turn follows the preview's cur value: 0 turns by 90 degrees, 1 by 180, 2 by -90 and 3
      // not at all. A value outside that range also leaves the turret unturned.
      if (cur >= 0 && cur < 4) obj->transform.Rotate(glm::vec3(0, kTurn[cur], 0), true);
    }
    if (running) ObjectPooler::SpawnFromPool("BuildTBEffect", at);
    if (!load && gm) gm->AddAchieveValue(2);
  } else if (running) {
    if (roadIndex < 7) {
      ObjectPooler::SpawnFromPool("BuildTBEffect", at);
      if (!load && gm) gm->AddAchieveValue(6);
    } else {
      ObjectPooler::SpawnFromPool("BuildWEffect", at);
    }
  }
  canBuild[x][z] = false;
  // A cell without ground is either bare or water. The water object goes first, then ground is
  // laid with canBuild left false because the new piece takes the cell, and last the neighbours
  // redo their edges.
  if (!haveGround[x][z]) {
    if (isWater[x][z]) {
      if (waterObjs[x][z]) GetScene().Destroy(waterObjs[x][z].Get());
      waterObjs[x][z].Reset();
      isWater[x][z] = false;
    }
    LayGround(x, z, false);
    CheckGroundSide(x, z);
  }
  // The old turret or building must go before the new object is stored below, or the new one would
  // be destroyed in its place.
  if (isTowel[x][z]) {
    if (towelObjs[x][z]) GetScene().Destroy(towelObjs[x][z].Get());
    towelObjs[x][z].Reset();
    isTowel[x][z] = false;
  }
  // Turrets and buildings all become 8, whatever their index, so turret 3 is not mistaken for road
  // shape 3. Values 0 to 6 are roads and 7 is water.
  int k = objectType == 0 ? roadIndex : 8;
  if (k < 7) {
    isRoad[x][z] = true;
    roadObjs[x][z] = obj;
  } else if (k == 7) {
    isWater[x][z] = true;
    waterObjs[x][z] = obj;
    // Clearing haveGround lets a later placement lay ground here again. The cell also leaves
    // activeGorund, so the full edge pass no longer visits it, and the neighbours are refreshed
    // only after the grids show the gap.
    haveGround[x][z] = false;
    if (SceneObject* cell = grounds[x][z].Get()) {
      activeGorund.erase(std::remove(activeGorund.begin(), activeGorund.end(), Ref<SceneObject>(cell)),
                         activeGorund.end());
      cell->SetActive(false);
    }
    grounds[x][z].Reset();
    CheckGroundSide(x, z);
  } else {
    isTowel[x][z] = true;
    towelObjs[x][z] = obj;
  }
  // Water has just reset its ground reference, so there may be no cell to update.
  if (grounds[x][z])
    if (Ground* g = grounds[x][z]->GetComponent<Ground>()) g->DustDeactive();
  roadNums[x][z] = roadNum;
  GroundStateChange(x, z, k);
  WidenBox(x, x, z, z);
}

// Shape 3 opens to -Z and +X, so it reads those two neighbours; with numbers 0 and 2 the result is
// 2. Shapes without two listed exits give 0, and an index above 8 gives 5. A neighbour off the
// board counts as 0.
int BuildManager::RoadNumsCheck(int posX, int posZ, int roadIndex) const {
  if (roadIndex > 8) return 5;
  if (roadIndex < 1 || roadIndex > 6) return 0;
  int nums[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    int side = kExitSides[roadIndex][k];
    int x = posX + addXArray[side], z = posZ + addZArray[side];
    nums[k] = InGrid(x, z) ? roadNums[x][z] : 0;
  }
  return MakeRoadNum(nums[0], nums[1]);
}

// Zero means no number and gives way to the other value, so 0 and 0 stay 0. Two different numbers,
// such as 1 and 2, become 5.
int BuildManager::MakeRoadNum(int a, int b) const {
  if (a == 0) return b;
  if (b == 0 || a == b) return a;
  return 5;
}

// Only road shapes 0 to 6 write bans. Shape 1 at 10,10 adds 2, 5, 6 to cell 10,11 and 2, 4, 5 to
// cell 11,10. Entries are appended without a duplicate check.
void BuildManager::GroundStateChange(int posX, int posZ, int roadIndex) {
  if (roadIndex < 0 || roadIndex > 6) return;
  // The extra limit of 4 keeps i inside the ban tables, which have four rows, even if
  // addArrayLength is larger.
  for (int i = 0; i < addArrayLength && i < 4; ++i) {
    int x = posX + addXArray[i], z = posZ + addZArray[i];
    if (!InGrid(x, z)) continue;
    // The start tile only writes to free ground around it.
    if (roadIndex == 0 && !canBuild[x][z]) continue;
    std::vector<int>& list = cantBuildIndex[x][z];
    if (list.capacity() == 0) list.reserve(3);
    const int* bans = (kExitBits[roadIndex] >> i & 1) ? kBanWithExit[i] : kBanWithoutExit[i];
    list.insert(list.end(), bans, bans + 3);
  }
}

// ---------------------------------------------------------------- start layout

void BuildManager::StartLine(int roadBefore, int roadAfter) {
  // Lays seven tiles with the start tile in the middle. From 50 they cover z 47 to 53, and wsPosZ
  // ends at 54, so the caller must reset it before laying another line.
  wsPosZ -= 3;
  for (int b = -3; b <= 3; ++b) {
    MakeStartGround(wsPosX, wsPosZ);
    MakeRoad(b == 0 ? 0 : 1, 0, 0, 0, b == 0 ? 0 : b < 0 ? roadBefore : roadAfter, true);
    ++wsPosZ;
  }
}

void BuildManager::StartSetting() {
  if (beforeStartObj) beforeStartObj->SetActive(false);
  int level = GameManager::Inst ? GameManager::Inst->lodIndex : 0;
  int mid = mapSize / 2;
  // The lowest level gets a short road: the start tile and three more towards +Z.
  if (level == 0) {
    for (int i = 0; i < 4; ++i) {
      MakeStartGround(wsPosX, wsPosZ);
      MakeRoad(i == 0 ? 0 : 1, 0, 0, 0, i == 0 ? 0 : 1, true);
      ++wsPosZ;
    }
    PlaceFreeTurret(mid - 1, mid + 1);
  } else {
    StartLine(2, 1);
    if (level != 1) {
      wsPosX -= 3;
      // StartLine left wsPosZ beyond its last tile, so it returns to the middle row for the cross
      // road along X.
      wsPosZ = mid;
      for (int i = -3; i <= 3; ++i) {
        // The centre already holds the start tile and is stepped over. Tiles on the -X side get
        // road number 3 and those on the +X side 4.
        if (i != 0) {
          MakeStartGround(wsPosX, wsPosZ);
          MakeRoad(2, 0, 0, 0, i < 0 ? 3 : 4, true);
        }
        ++wsPosX;
      }
      PlaceFreeTurret(mid - 1, mid + 1);
      PlaceFreeTurret(mid + 1, mid - 1);
      PlaceFreeTurret(mid - 1, mid - 1);
      PlaceFreeTurret(mid + 1, mid + 1);
    } else {
      PlaceFreeTurret(mid - 1, mid + 1);
      PlaceFreeTurret(mid + 1, mid - 1);
    }
  }
  // The way points are made once the roads are placed, and before WalkAllRoads runs.
  if (WaveSpawner* ws = WaveSpawner::Inst) {
    ws->MakeWayPoints();
    WalkAllRoads();
  }
  CheckGroundInvoke();
}

// Goes around MakeRoad, so a free turret adds to no build count, shows no effect and leaves the
// working position alone. No ground is laid either; the start tiles have already covered these
// cells.
void BuildManager::PlaceFreeTurret(int x, int z) {
  if (towels.empty() || !towels[0] || !InGrid(x, z)) {
    Log::Error("BuildManager: no turret template for the free start turrets.");
    return;
  }
  SceneObject* obj = GetScene().Instantiate(*towels[0], glm::vec3(x, 0, z));
  canBuild[x][z] = false;
  isTowel[x][z] = true;
  towelObjs[x][z] = obj;
  // An 8 is outside the road shapes, so the call returns without banning anything.
  GroundStateChange(x, z, 8);
}

// Does the closing steps of StartSetting without placing a tile or turret, so the roads must
// already be in the grids.
void BuildManager::LoadStartSetting() {
  if (WaveSpawner* ws = WaveSpawner::Inst) {
    ws->MakeWayPoints();
    WalkAllRoads();
  }
  CheckGroundInvoke();
}
