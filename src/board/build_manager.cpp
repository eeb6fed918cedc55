#include "board/build_manager.h"

#include <algorithm>
#include <cmath>

#include "board/board_save.h"
#include "board/build_btn.h"
#include "board/ground.h"
#include "board/make_pre_type.h"
#include "board/pre_road_obj.h"
#include "buildings/building.h"
#include "combat/turret.h"
#include "core/instances.h"
#include "core/ui_refs.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/scene_object.h"
#include "platform/text.h"
#include "pools/object_pooler.h"
#include "presentation/cam_shake.h"
#include "presentation/sound_manager.h"
#include "waves/wave_spawner.h"

namespace {
// Exits of the road shapes, as bits in side order +Z, -Z, +X, -X. The start
// tile counts as opening to +Z for the neighbour rules.
constexpr int kExitBits[7] = {0b0001, 0b0011, 0b1100, 0b0110, 0b1010, 0b1001, 0b0101};
// Per side: shapes banned on the neighbour when the tile opens there (those
// without the facing exit) and when it does not (those with it).
constexpr int kBanWithExit[4][3] = {{2, 5, 6}, {2, 3, 4}, {1, 3, 6}, {1, 4, 5}};
constexpr int kBanWithoutExit[4][3] = {{1, 3, 4}, {1, 5, 6}, {2, 4, 5}, {2, 3, 6}};
// Per shape: the two sides its exits face, in the order the road-number check reads them.
constexpr int kExitSides[7][2] = {{-1, -1}, {0, 1}, {2, 3}, {1, 2}, {1, 3}, {0, 3}, {0, 2}};


template <class F>
void ForEachButton(const std::vector<Ref<Button>>& buttons, F f) {
  for (const Ref<Button>& b : buttons)
    if (Button* button = b.Get()) f(*button);
}
}  // namespace

// ---------------------------------------------------------------- lifecycle

void BuildManager::Awake() { Inst.Claim(this); }

void BuildManager::OnDestroy() { Inst.Release(this); }

void BuildManager::Start() {
  CreateGrids();
  wsPosX = wsPosZ = mapSize / 2;
  if (MakePreType::Inst) {
    // The catalogue must exist before the first hand is dealt.
    MakePreType::Inst->BuildCatalogue();
    types = &MakePreType::Inst->GiveTypes();
    objSprite = &MakePreType::Inst->GiveSprite();
    typeNums = &MakePreType::Inst->GiveTypeNums();
  } else {
    Log::Error("BuildManager: no catalogue to deal the build hand from.");
  }
  RoundFinishReroll();
}

// ---------------------------------------------------------------- grid and ground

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
  // The grids may not exist yet (before Start) or be smaller than mapSize.
  return x >= 0 && z >= 0 && x < mapSize && z < mapSize && x < static_cast<int>(haveGround.size()) &&
         z < static_cast<int>(haveGround[x].size());
}

void BuildManager::LayGround(int x, int z, bool setCanBuild) {
  SceneObject* obj = ObjectPooler::SpawnFromPool("Ground", glm::vec3(x, 0, z));
  grounds[x][z] = obj;
  Ground* ground = obj->GetComponent<Ground>();
  if (ground) ground->GroundObjActiveSetting();
  activeGorund.push_back(obj);
  haveGround[x][z] = true;
  if (setCanBuild) canBuild[x][z] = true;
  if (ground) ground->MakeSideEdge(x, z);
}

void BuildManager::WidenBox(int x0, int x1, int z0, int z1) {
  minX = std::min(minX, x0);
  maxX = std::max(maxX, x1);
  minZ = std::min(minZ, z0);
  maxZ = std::max(maxZ, z1);
}

void BuildManager::MakeStartGround(int posX, int posZ) {
  WidenBox(posX - 3, posX + 3, posZ - 3, posZ + 3);
  for (int x = posX - 3; x <= posX + 3; ++x)
    for (int z = posZ - 3; z <= posZ + 3; ++z) {
      if (!InGrid(x, z) || haveGround[x][z] || std::abs(x - posX) + std::abs(z - posZ) > 4) continue;
      LayGround(x, z, true);
    }
}

void BuildManager::MakeGround(int posX, int posZ) {
  WidenBox(posX - 2, posX + 2, posZ - 2, posZ + 2);
  for (int x = posX - 2; x <= posX + 2; ++x)
    for (int z = posZ - 2; z <= posZ + 2; ++z) {
      if (!InGrid(x, z) || haveGround[x][z] || isWater[x][z] || std::abs(x - posX) + std::abs(z - posZ) > 3) continue;
      LayGround(x, z, true);
    }
}

void BuildManager::CheckGroundInvoke() {
  Invoke([this] { CheckAllGroundSide(); }, 1.0f, "CheckAllGroundSide");
}

void BuildManager::CheckAllGroundSide() {
  for (const Ref<SceneObject>& r : activeGorund) {
    SceneObject* obj = r.Get();
    if (!obj) continue;
    glm::ivec2 c = CellOf(obj);
    if (Ground* g = obj->GetComponent<Ground>()) g->MakeSideEdge(c.x, c.y);
  }
}

void BuildManager::CheckGroundSide(int posX, int posZ) {
  for (int i = 0; i < addArrayLength; ++i) {
    int x = posX + addXArray[i], z = posZ + addZArray[i];
    if (!InGrid(x, z) || !grounds[x][z]) continue;
    if (Ground* g = grounds[x][z]->GetComponent<Ground>()) g->MakeSideEdge(x, z);
  }
}

void BuildManager::ActiveGroundDeactive() { StartRoutine(GroundDeactiveCo()); }

TimedRoutine BuildManager::GroundDeactiveCo() {
  co_await WaitForSeconds(0.5);
  // Deactivating returns each cell to its pool; the list itself stays.
  std::vector<Ref<SceneObject>> cells = activeGorund;
  for (const Ref<SceneObject>& r : cells)
    if (r) r->SetActive(false);
}

// ---------------------------------------------------------------- build hand

void BuildManager::SelectButtonCheck(int index) {
  if (index >= 0 && index < static_cast<int>(roadAndTurretBtns.size())) selectBtn = roadAndTurretBtns[index];
}

int BuildManager::MakeRand() {
  int n = types ? static_cast<int>(types->size()) : 0;
  return Random::Range(0, n);
}

std::string BuildManager::TypeIntValue(int turretIndex) {
  if (!typeNums || turretIndex < 0 || turretIndex >= static_cast<int>(typeNums->size())) return roadSprite;
  auto badge = [this](const std::vector<std::string>& list, size_t i) {
    return i < list.size() ? list[i] : roadSprite;
  };
  switch ((*typeNums)[turretIndex]) {
    case 3: return badge(b_TypeSprite, 0);
    case 4: return badge(b_TypeSprite, 1);
    case 5: case 20: return badge(b_TypeSprite, 2);
    case 6: case 21: return badge(b_TypeSprite, 3);
    case 7: case 22: return badge(b_TypeSprite, 4);
    case 8: case 23: return badge(b_TypeSprite, 5);
    case 9: case 24: return badge(b_TypeSprite, 6);
    case 10: case 25: return badge(b_TypeSprite, 7);
    case 11: case 26: return badge(b_TypeSprite, 8);
    case 12: case 13: case 27: case 28: return badge(t_TypeSprite, 0);
    case 16: case 18: case 31: case 33: return badge(t_TypeSprite, 1);
    case 14: case 17: case 29: case 32: return badge(t_TypeSprite, 2);
    case 15: case 19: case 30: case 34: return badge(t_TypeSprite, 3);
    default: return roadSprite;
  }
}

void BuildManager::DrawButton(BuildBtn* btn) {
  if (!btn) return;
  if (!types || types->empty()) {
    Log::Error("BuildManager: the build catalogue is empty; the hand keeps its offers.");
    return;
  }
  int e = MakeRand();
  std::string icon = objSprite && e < static_cast<int>(objSprite->size()) ? (*objSprite)[e] : std::string();
  btn->SetTurretNum(e, icon, TypeIntValue(e));
}

void BuildManager::RoundFinishReroll() {
  ForEachButton(roadAndTurretBtns, [this](Button& b) {
    b.gameObject()->SetActive(true);
    b.interactable = true;
    BuildBtn* btn = b.gameObject()->GetComponent<BuildBtn>();
    DrawButton(btn);
    if (btn) btn->NotCoJustChange();
  });
}

void BuildManager::RerollBtn(bool needGold) {
  GameManager* gm = GameManager::Inst.Get();
  if (!gm) return;
  if (needGold && !freeRerollState) {
    if (gm->gold < rerollCost) {
      if (Sound()) Sound()->LackSoundPlay();
      return;
    }
    gm->GoldTextChange(-rerollCost);
  }
  if (Sound()) Sound()->RerollSoundPlay();
  ForEachButton(roadAndTurretBtns, [this, gm](Button& b) {
    b.gameObject()->SetActive(true);
    if (gm->canBuildCount > 0) b.interactable = true;
    BuildBtn* btn = b.gameObject()->GetComponent<BuildBtn>();
    DrawButton(btn);
    if (btn) btn->RerollCoStart();
  });
  if (!freeRerollState) {
    gm->useGold += rerollCost;
    if (costChange) ++rerollCost;
  }
  freeRerollState = Random::Range(0, 100) < gm->freeRerollRate;
  SetCostText(rerollCostText.Get(), rerollCost, freeRerollState);
}

void BuildManager::CheckBtnActive() {
  for (const Ref<Button>& b : roadAndTurretBtns)
    if (b && b->gameObject()->ActiveSelf()) return;
  RerollBtn(false);
}

void BuildManager::BuyCanBuildCount() {
  GameManager* gm = GameManager::Inst.Get();
  if (!gm) return;
  if (!freeBuildCountState) {
    if (gm->gold < bcbcCost) {
      if (Sound()) Sound()->LackSoundPlay();
      return;
    }
    gm->useGold += bcbcCost;
    gm->GoldTextChange(-bcbcCost);
    if (costChange) ++bcbcCost;
  }
  if (Sound()) Sound()->ButtonSound1Play();
  ++gm->canBuildCount;
  gm->BuildCountTextChange();
  ForEachButton(roadAndTurretBtns, [](Button& b) {
    if (b.gameObject()->ActiveSelf()) b.interactable = true;
  });
  freeBuildCountState = Random::Range(0, 100) < gm->freeBuildCountRate;
  SetCostText(bcbcCostText.Get(), bcbcCost, freeBuildCountState);
}

void BuildManager::LODChangeSetText(int lodIndex) {
  if (!lodPrice.empty() && !lodCostChange.empty()) {
    // A level without an entry of its own, below or above the table, takes the last.
    auto pick = [lodIndex](size_t n) { return lodIndex >= 0 && static_cast<size_t>(lodIndex) < n ? lodIndex : n - 1; };
    costChange = lodCostChange[pick(lodCostChange.size())];
    rerollCost = bcbcCost = lodPrice[pick(lodPrice.size())];
  }
  SetCostText(rerollCostText.Get(), rerollCost, false);
  SetCostText(bcbcCostText.Get(), bcbcCost, false);
}

void BuildManager::InCostChangeSetValueOne() {
  if (!costChange) return;
  rerollCost = bcbcCost = 1;
  SetCostText(rerollCostText.Get(), rerollCost, false);
  SetCostText(bcbcCostText.Get(), bcbcCost, false);
}

std::string BuildManager::PriceLabel(int price) const {
  return std::string(1, minus) + std::to_string(price) + std::string(1, g);
}

void BuildManager::SetCostText(Text* label, int price, bool free) const {
  if (!label) return;
  label->text = free ? std::string(1, minus) + "0" + std::string(1, g) : PriceLabel(price);
}

// ---------------------------------------------------------------- placement preview

glm::vec2 BuildManager::PointerScreen() { return Input::PointerPosition(); }

bool BuildManager::PointerBoardHit(const glm::vec2& screen, RaycastHit& hit) {
  Camera* cam = Camera::Main();
  if (!cam) return false;
  std::string tag = Inst ? Inst->boardTag : "Board";
  return Physics::Raycast(cam->ScreenPointToRay(screen), hit, std::numeric_limits<float>::infinity(), tag);
}

void BuildManager::MakePreRoad(int index) {
  if (!types || index < 0 || index >= static_cast<int>(types->size()) || (*types)[index].empty()) {
    Log::Error("BuildManager: catalogue entry " + std::to_string(index) + " does not exist.");
    return;
  }
  // One preview at a time: a second one would leave the first orphaned and
  // swap the panels back.
  if (pre) return;
  if (Sound()) Sound()->MoveSoundPlay();
  cur = 0;
  MakeNewWSPos();
  MakePreArray(index);
  pre = GetScene().Instantiate(*preList[0], glm::vec3(wsPosX, 0, wsPosZ));
  if (PreRoadObj* p = pre->GetComponent<PreRoadObj>()) preCanBuild = p->CheckRoads(wsPosX, wsPosZ);
  if (GameManager::Inst) GameManager::Inst->BuildManagerCanvasChange();
}

void BuildManager::MakeNewWSPos() {
  Camera* cam = Camera::Main();
  if (!cam) return;
  Ray ray{cam->transform().Position(), glm::normalize(cam->transform().Forward())};
  RaycastHit hit;
  if (!Physics::Raycast(ray, hit, std::numeric_limits<float>::infinity(), boardTag)) return;
  glm::ivec2 c = RoundToCell(hit.point);
  wsPosX = c.x;
  wsPosZ = c.y;
}

void BuildManager::MakePreArray(int index) { preList = (*types)[index]; }

void BuildManager::RotPlus() {
  if (preList.empty()) return;
  if (Sound()) Sound()->MoveSoundPlay();
  cur = cur + 1 >= static_cast<int>(preList.size()) ? 0 : cur + 1;
  MakePreRot(cur);
}

void BuildManager::RotMinus() {
  if (preList.empty()) return;
  if (Sound()) Sound()->MoveSoundPlay();
  cur = cur - 1 < 0 ? static_cast<int>(preList.size()) - 1 : cur - 1;
  MakePreRot(cur);
}

void BuildManager::MakePreRot(int index) {
  if (index < 0 || index >= static_cast<int>(preList.size())) return;
  if (SceneObject* old = pre.Get()) {
    old->SetActive(false);  // gone from view and input at once, freed at frame end
    GetScene().Destroy(old);
  }
  if (Sound()) Sound()->MoveSoundPlay();
  pre = GetScene().Instantiate(*preList[index], glm::vec3(wsPosX, 0, wsPosZ));
}

void BuildManager::CancelPreRoad() {
  if (SceneObject* old = pre.Get()) GetScene().Destroy(old);
  pre.Reset();
  if (GameManager::Inst) GameManager::Inst->BuildManagerCanvasChange();
}

void BuildManager::NeedResourseText(int m, int gas) {
  if (m != 0 && needMText) needMText->text = "x" + std::to_string(m);
  if (mObj) mObj->SetActive(m != 0);
  if (gas != 0 && needGText) needGText->text = "x" + std::to_string(gas);
  if (gObj) gObj->SetActive(gas != 0);
}

void BuildManager::FixRoad() {
  GameManager* gm = GameManager::Inst.Get();
  SceneObject* preview = pre.Get();
  PreRoadObj* p = preview ? preview->GetComponent<PreRoadObj>() : nullptr;
  // No build left (never reachable through the hand, which locks at 0) is
  // refused rather than run into a negative count.
  if (!gm || !p || !preCanBuild || gm->canBuildCount <= 0) {
    if (Sound()) Sound()->LackSoundPlay();
    return;
  }
  for (int type : p->objectType)
    if (type == 1 && gm->MaxSupplyCheck()) {
      if (Sound()) Sound()->LackSoundPlay();
      return;
    }
  --gm->canBuildCount;
  gm->BuildCountTextChange();
  if (gm->canBuildCount == 0) ForEachButton(roadAndTurretBtns, [](Button& b) { b.interactable = false; });
  gm->MineralTextChange(-needMineral);
  gm->GasTextChange(-needGas);
  gm->useMineral += needMineral;
  gm->useGas += needGas;
  for (size_t i = 0; i < p->roadsIndex.size(); ++i) {
    int dx = i == 0 ? 0 : p->elsePosX, dz = i == 0 ? 0 : p->elsePosZ;
    MakeRoad(p->roadsIndex[i], p->objectType[i], dx, dz, p->roadNums[i], false);
  }
  GetScene().Destroy(preview, 0.1f);
  pre.Reset();
  if (Sound()) Sound()->BuildSoundPlay();
  WalkAllRoads();
  if (selectBtn) selectBtn->gameObject()->SetActive(false);
  gm->BuildManagerCanvasChange();
  CheckBtnActive();
}

void BuildManager::WalkAllRoads() {
  WaveSpawner* ws = WaveSpawner::Inst;
  if (!ws) return;
  for (int r = 0; r < ws->GetWayPointsCount(); ++r) ws->SetWayPoints(r);
}

// ---------------------------------------------------------------- placing pieces

void BuildManager::MakeRoad(int roadIndex, int objectType, int addX, int addZ, int roadNum, bool load) {
  int x = wsPosX + addX, z = wsPosZ + addZ;
  const std::vector<TemplateRef>& list = objectType == 2 ? buildings : objectType == 1 ? towels : roads;
  if (!InGrid(x, z) || roadIndex < 0 || roadIndex >= static_cast<int>(list.size()) || !list[roadIndex]) {
    Log::Error("BuildManager: cannot place kind " + std::to_string(objectType) + " index " +
               std::to_string(roadIndex) + " at " + std::to_string(x) + "," + std::to_string(z) + ".");
    return;
  }
  GameManager* gm = GameManager::Inst.Get();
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
  if (!haveGround[x][z]) {
    if (isWater[x][z]) {
      if (waterObjs[x][z]) GetScene().Destroy(waterObjs[x][z].Get());
      waterObjs[x][z].Reset();
      isWater[x][z] = false;
    }
    LayGround(x, z, false);
    CheckGroundSide(x, z);
  }
  if (isTowel[x][z]) {
    if (towelObjs[x][z]) GetScene().Destroy(towelObjs[x][z].Get());
    towelObjs[x][z].Reset();
    isTowel[x][z] = false;
  }
  int k = objectType == 0 ? roadIndex : 8;
  if (k < 7) {
    isRoad[x][z] = true;
    roadObjs[x][z] = obj;
  } else if (k == 7) {
    isWater[x][z] = true;
    waterObjs[x][z] = obj;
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
  if (grounds[x][z])
    if (Ground* g = grounds[x][z]->GetComponent<Ground>()) g->DustDeactive();
  roadNums[x][z] = roadNum;
  GroundStateChange(x, z, k);
  WidenBox(x, x, z, z);
}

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

int BuildManager::MakeRoadNum(int a, int b) const {
  if (a == 0) return b;
  if (b == 0 || a == b) return a;
  return 5;
}

void BuildManager::GroundStateChange(int posX, int posZ, int roadIndex) {
  if (roadIndex < 0 || roadIndex > 6) return;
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
      wsPosZ = mid;
      for (int i = -3; i <= 3; ++i) {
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
  if (WaveSpawner* ws = WaveSpawner::Inst) {
    ws->MakeWayPoints();
    WalkAllRoads();
  }
  CheckGroundInvoke();
}

void BuildManager::PlaceFreeTurret(int x, int z) {
  if (towels.empty() || !towels[0] || !InGrid(x, z)) {
    Log::Error("BuildManager: no turret template for the free start turrets.");
    return;
  }
  SceneObject* obj = GetScene().Instantiate(*towels[0], glm::vec3(x, 0, z));
  canBuild[x][z] = false;
  isTowel[x][z] = true;
  towelObjs[x][z] = obj;
  GroundStateChange(x, z, 8);
}

void BuildManager::LoadStartSetting() {
  if (WaveSpawner* ws = WaveSpawner::Inst) {
    ws->MakeWayPoints();
    WalkAllRoads();
  }
  CheckGroundInvoke();
}

// ---------------------------------------------------------------- neighbourhood rules

Turret* BuildManager::TurretAt(int x, int z) const {
  if (!InGrid(x, z) || !isTowel[x][z] || !towelObjs[x][z]) return nullptr;
  return towelObjs[x][z]->GetComponent<Turret>();
}

Building* BuildManager::BuildingAt(int x, int z) const {
  if (!InGrid(x, z) || !isTowel[x][z] || !towelObjs[x][z]) return nullptr;
  return towelObjs[x][z]->GetComponent<Building>();
}

void BuildManager::CheckArmorySideTowel(bool active, float incRate, int posX, int posZ) {
  for (int i = 0; i < addArrayLength; ++i)
    if (Turret* t = TurretAt(posX + addXArray[i], posZ + addZArray[i])) t->ArmoryCountChange(active, incRate);
}

void BuildManager::CheckLabSideTowel(bool active, float incRate, int posX, int posZ) {
  for (int i = 0; i < addArrayLength; ++i)
    if (Turret* t = TurretAt(posX + addXArray[i], posZ + addZArray[i])) t->LabCountChange(active, incRate);
}

int BuildManager::CheckTowelSideArmory(Turret* t, int posX, int posZ) {
  int count = 0;
  for (int i = 0; i < addArrayLength; ++i) {
    Building* b = BuildingAt(posX + addXArray[i], posZ + addZArray[i]);
    if (!b || !b->armory) continue;
    if (t && b->incFireRate > t->fireRateIncRate) t->fireRateIncRate = b->incFireRate;
    ++count;
  }
  return count;
}

int BuildManager::CheckTowelSideLab(Turret* t, int posX, int posZ) {
  int count = 0;
  for (int i = 0; i < addArrayLength; ++i) {
    Building* b = BuildingAt(posX + addXArray[i], posZ + addZArray[i]);
    if (!b || !b->lab) continue;
    if (t && b->incLabRate > t->damageIncRate) t->damageIncRate = b->incLabRate;
    ++count;
  }
  return count;
}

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

void BuildManager::CheckRandResBuilding(int posX, int posZ) {
  for (int i = 0; i < addArrayLength; ++i) {
    Building* b = BuildingAt(posX + addXArray[i], posZ + addZArray[i]);
    if (b && b->randResourse) b->GetRateChange();
  }
}

// ---------------------------------------------------------------- save and load

void BuildManager::SaveInfo(int index) { BoardSave::SaveInfo(*this, index); }
void BuildManager::SaveBtnInfo(int index) { BoardSave::SaveBtnInfo(*this, index); }
void BuildManager::LoadInfo(int index) { BoardSave::LoadInfo(*this, index); }
void BuildManager::LoadBtnInfo(int index) { BoardSave::LoadBtnInfo(*this, index); }
void BuildManager::SaveRerollAndBcbcCost(int index) { BoardSave::SaveRerollAndBcbcCost(*this, index); }
void BuildManager::LoadRerollAndBcbcCost(int index) { BoardSave::LoadRerollAndBcbcCost(*this, index); }

// ---------------------------------------------------------------- camera shake

void BuildManager::CamShake() {
  if (Sound()) Sound()->BreakHpSoundPlay();
  if (inShake || !camTargetTrans) return;
  ::CamShake* shake = camTargetTrans->GetComponent<::CamShake>();
  if (!shake) return;
  inShake = true;
  shake->CamShakeFun();
}

// ---------------------------------------------------------------- helpers

glm::ivec2 BuildManager::RoundToCell(const glm::vec3& p) {
  // nearbyint rounds halves to even under the default rounding mode.
  return {static_cast<int>(std::nearbyint(p.x)), static_cast<int>(std::nearbyint(p.z))};
}

glm::ivec2 BuildManager::CellOf(const SceneObject* o) {
  glm::vec3 p = o->transform.Position();
  return {static_cast<int>(p.x), static_cast<int>(p.z)};
}

void BuildManager::VisitFields(FieldVisitor& v) {
  handTurretNum.clear();
  handShown.clear();
  handLock.clear();
  handInteractable.clear();
  for (const Ref<Button>& b : roadAndTurretBtns) {
    BuildBtn* btn = b ? b->gameObject()->GetComponent<BuildBtn>() : nullptr;
    handTurretNum.push_back(btn ? btn->turretNum : -1);
    handShown.push_back(b && b->gameObject()->ActiveSelf());
    handLock.push_back(btn && btn->isLock);
    handInteractable.push_back(b && b->interactable);
  }
  v.Field("mapSize", mapSize);
  v.Field("minX", minX);
  v.Field("maxX", maxX);
  v.Field("minZ", minZ);
  v.Field("maxZ", maxZ);
  v.Field("addArrayLength", addArrayLength);
  v.Field("addXArray", addXArray);
  v.Field("addZArray", addZArray);
  v.Field("wsPosX", wsPosX);
  v.Field("wsPosZ", wsPosZ);
  v.Field("roadSprite", roadSprite);
  v.Field("b_TypeSprite", b_TypeSprite);
  v.Field("t_TypeSprite", t_TypeSprite);
  v.Field("rerollCost", rerollCost);
  v.Field("bcbcCost", bcbcCost);
  v.Field("costChange", costChange);
  v.Field("lodPrice", lodPrice);
  v.Field("lodCostChange", lodCostChange);
  v.Field("freeRerollState", freeRerollState);
  v.Field("freeBuildCountState", freeBuildCountState);
  v.Field("preCanBuild", preCanBuild);
  v.Field("cur", cur);
  v.Field("needMineral", needMineral);
  v.Field("needGas", needGas);
  v.Field("inShake", inShake);
  v.Field("boardTag", boardTag);
  v.Field("handTurretNum", handTurretNum);
  v.Field("handShown", handShown);
  v.Field("handLock", handLock);
  v.Field("handInteractable", handInteractable);
  int entries = types ? static_cast<int>(types->size()) : 0;
  v.Field("catalogueSize", entries);
  v.Reference("pre", ui::NameOf(pre));
  v.Reference("selectBtn", ui::NameOf(selectBtn));
  std::string buttons;
  for (const Ref<Button>& b : roadAndTurretBtns) buttons += (buttons.empty() ? "" : ",") + ui::NameOf(b);
  v.Reference("roadAndTurretBtns", buttons);
  v.Reference("beforeStartObj", ui::NameOf(beforeStartObj));
  v.Reference("rerollCostText", ui::NameOf(rerollCostText));
  v.Reference("bcbcCostText", ui::NameOf(bcbcCostText));
  v.Reference("mObj", ui::NameOf(mObj));
  v.Reference("gObj", ui::NameOf(gObj));
  v.Reference("needMText", ui::NameOf(needMText));
  v.Reference("needGText", ui::NameOf(needGText));
  v.Reference("camTargetTrans", ui::NameOf(camTargetTrans));
  v.Reference("loadingBarImg", ui::NameOf(loadingBarImg));
}
