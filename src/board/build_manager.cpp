/*
 * Sets up the board and keeps its ground in step with its cell grids. Start sizes the grids, links
 * the catalogue and deals the first hand, in that order. Ground cells come from a pool through
 * LayGround, which records each in grounds, haveGround and activeGorund so that the edge passes
 * can find it again. Saving and loading are forwarded to BoardSave, and VisitFields shows the
 * board's state to tools.
 */
#include "board/build_manager.h"

#include <cmath>

#include "board/board_save.h"
#include "board/build_btn.h"
#include "board/ground.h"
#include "board/make_pre_type.h"
#include "core/instances.h"
#include "core/ui_refs.h"
#include "platform/button.h"
#include "platform/scene_object.h"
#include "pools/object_pooler.h"
#include "presentation/cam_shake.h"
#include "presentation/haptic_feedback.h"

// ---------------------------------------------------------------- lifecycle

void BuildManager::Awake() { Inst.Claim(this); }

void BuildManager::OnDestroy() { Inst.Release(this); }

// Dealing the hand comes last because DrawButton draws from the catalogue pointers set here.
// Without a MakePreType they stay null, and DrawButton then logs and leaves the buttons' offers
// alone. The working position starts in the middle of the board, so a mapSize of 100 puts it at
// 50,50.
void BuildManager::Start() {
  CreateGrids();
  wsPosX = wsPosZ = mapSize / 2;
  if (MakePreType::Inst) {
    // The catalogue must exist before the first hand is dealt.
    MakePreType::Inst->BuildCatalogue();
    // These pointers refer to MakePreType's own containers, so they hold good only while that
    // object lives and keeps them in place.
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
  // A negative mapSize counts as zero, which leaves the grids empty and makes InGrid refuse every
  // cell. Calling this again wipes the cell records but does not touch the scene objects they
  // referred to.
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

// Guards the direct [x][z] indexing used across the board code. The test on x has to come before
// haveGround[x] is read. The other grids are not tested, as CreateGrids gives them all the same
// size.
bool BuildManager::InGrid(int x, int z) const {
  // The grids may not exist yet (before Start) or be smaller than mapSize.
  return x >= 0 && z >= 0 && x < mapSize && z < mapSize && x < static_cast<int>(haveGround.size()) &&
         z < static_cast<int>(haveGround[x].size());
}

// The caller must have checked InGrid, and the pool must supply an object, since it is used
// without a null test. The cell is marked as ground before its edges are made, so the grids
// already include it by then. With setCanBuild false, canBuild keeps whatever value it had.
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

// The box only ever grows and is not clamped to the grid, so a bound can lie outside the board. A
// call for 47..53 on the initial 50..50 gives 47..53, and a later call for 49..51 changes nothing.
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
      // The distance is counted in steps along x and z, which cuts the corners off the 7 by 7
      // square. Offset 3,1 makes 4 and is laid, while 3,2 makes 5 and is skipped, leaving 37 cells
      // on open board. Cells that already have ground are passed over, so overlapping calls are
      // harmless.
      if (!InGrid(x, z) || haveGround[x][z] || std::abs(x - posX) + std::abs(z - posZ) > 4) continue;
      LayGround(x, z, true);
    }
}

void BuildManager::MakeGround(int posX, int posZ) {
  WidenBox(posX - 2, posX + 2, posZ - 2, posZ + 2);
  for (int x = posX - 2; x <= posX + 2; ++x)
    for (int z = posZ - 2; z <= posZ + 2; ++z) {
      // Water cells have haveGround false, so they need their own test or ground would be laid
      // over them. The limit of 3 drops just the four corners of the 5 by 5 square, such as offset
      // 2,2.
      if (!InGrid(x, z) || haveGround[x][z] || isWater[x][z] || std::abs(x - posX) + std::abs(z - posZ) > 3) continue;
      LayGround(x, z, true);
    }
}

// Runs the full edge pass one second later instead of at once.
void BuildManager::CheckGroundInvoke() {
  Invoke([this] { CheckAllGroundSide(); }, 1.0f, "CheckAllGroundSide");
}

// Each cell's position is recovered from its object, because activeGorund stores no coordinates.
// References whose object is gone are skipped.
void BuildManager::CheckAllGroundSide() {
  for (const Ref<SceneObject>& r : activeGorund) {
    SceneObject* obj = r.Get();
    if (!obj) continue;
    glm::ivec2 c = CellOf(obj);
    if (Ground* g = obj->GetComponent<Ground>()) g->MakeSideEdge(c.x, c.y);
  }
}

// Refreshes the four side neighbours but not the cell itself; LayGround makes the edges of a new
// cell. Call it after haveGround has changed, so that the neighbours are worked out from the new
// state.
void BuildManager::CheckGroundSide(int posX, int posZ) {
  for (int i = 0; i < addArrayLength; ++i) {
    int x = posX + addXArray[i], z = posZ + addZArray[i];
    if (!InGrid(x, z) || !grounds[x][z]) continue;
    if (Ground* g = grounds[x][z]->GetComponent<Ground>()) g->MakeSideEdge(x, z);
  }
}

void BuildManager::ActiveGroundDeactive() { StartRoutine(GroundDeactiveCo()); }

// The loop runs over a copy, so a change to activeGorund during a deactivation cannot invalidate
// the iteration. The grids are left as they are and still report ground afterwards.
TimedRoutine BuildManager::GroundDeactiveCo() {
  co_await WaitForSeconds(0.5);
  // Deactivating returns each cell to its pool; the list itself stays.
  std::vector<Ref<SceneObject>> cells = activeGorund;
  for (const Ref<SceneObject>& r : cells)
    if (r) r->SetActive(false);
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
  // Sound and haptics come before the inShake test, so each call gives them even while a shake is
  // running.
  if (Sound()) Sound()->BreakHpSoundPlay();
  HapticFeedback::Leaked();
  if (inShake || !camTargetTrans) return;
  ::CamShake* shake = camTargetTrans->GetComponent<::CamShake>();
  if (!shake) return;
  // Set before the shake starts, and only once a CamShake component is found, so a missing
  // component does not block later shakes. Nothing here clears the flag again.
  inShake = true;
  shake->CamShakeFun();
}

// ---------------------------------------------------------------- helpers

glm::ivec2 BuildManager::RoundToCell(const glm::vec3& p) {
  // nearbyint rounds halves to even under the default rounding mode.
  return {static_cast<int>(std::nearbyint(p.x)), static_cast<int>(std::nearbyint(p.z))};
}

// Truncation is exact for pieces placed at whole coordinates, as the ones on this board are. A
// pointer position needs RoundToCell instead: x = 4.8 gives 4 here but 5 there.
glm::ivec2 BuildManager::CellOf(const SceneObject* o) {
  glm::vec3 p = o->transform.Position();
  return {static_cast<int>(p.x), static_cast<int>(p.z)};
}

void BuildManager::VisitFields(FieldVisitor& v) {
  // The four hand views are rebuilt on each visit and share the index order of roadAndTurretBtns.
  // A missing button or BuildBtn still adds an entry to each list, with -1 as its turret number,
  // so the indices stay aligned.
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
  v.Field("haveGround", haveGround);
  v.Field("canBuild", canBuild);
  v.Field("cantBuildIndex", cantBuildIndex);
  v.Field("roadNums", roadNums);
  v.Field("isRoad", isRoad);
  v.Field("isTowel", isTowel);
  v.Field("isWater", isWater);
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
  // Only the size of the catalogue is shown, with 0 standing for one that is not linked.
  int entries = types ? static_cast<int>(types->size()) : 0;
  v.Field("catalogueSize", entries);
  v.Reference("pre", ui::NameOf(pre));
  v.Reference("selectBtn", ui::NameOf(selectBtn));
  v.Ref("roadAndTurretBtns", roadAndTurretBtns);
  v.Ref("beforeStartObj", beforeStartObj);
  v.Ref("rerollCostText", rerollCostText);
  v.Ref("bcbcCostText", bcbcCostText);
  v.Ref("mObj", mObj);
  v.Ref("gObj", gObj);
  v.Ref("needMText", needMText);
  v.Ref("needGText", needGText);
  v.Reference("camTargetTrans", ui::NameOf(camTargetTrans));
  v.Ref("loadingBarImg", loadingBarImg);
}
