/*
 * Turns a chosen catalogue offer into a floating preview, lets it be rotated or cancelled, and
 * fixes it on the board. The variants of the offer sit in preList, cur picks one of them, and pre
 * holds its live object on the cell wsPosX, wsPosZ. PreRoadObj judges that cell and leaves its
 * verdict in preCanBuild and the price in needMineral and needGas, which FixRoad spends. The roads
 * are walked again once the new pieces stand.
 */
#include "board/build_manager.h"

#include <limits>

#include "board/pre_road_obj.h"
#include "core/instances.h"
#include "core/ui_refs.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/scene_object.h"
#include "platform/text.h"
#include "presentation/haptic_feedback.h"

// BuildManager: the placement preview, from the chosen offer to the fixed piece.

glm::vec2 BuildManager::PointerScreen() { return Input::PointerPosition(); }

// Called without an instance as well, so the tag comes from Inst when there is one and from a
// default otherwise.
bool BuildManager::PointerBoardHit(const glm::vec2& screen, RaycastHit& hit) {
  Camera* cam = Camera::Main();
  if (!cam) return false;
  std::string tag = Inst ? Inst->boardTag : "Board";
  return Physics::Raycast(cam->ScreenPointToRay(screen), hit, std::numeric_limits<float>::infinity(), tag);
}

void BuildManager::MakePreRoad(int index) {
  // The empty-list test matters as much as the range: preList[0] is read further down without
  // another check.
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
  // The verdict must be taken for the starting cell, as the piece can be fixed without having been
  // dragged.
  if (PreRoadObj* p = pre->GetComponent<PreRoadObj>()) preCanBuild = p->CheckRoads(wsPosX, wsPosZ);
  if (GameManager::Inst) GameManager::Inst->BuildManagerCanvasChange();
}

// Aims along the camera's view direction, so the preview starts at the middle of what the player
// sees. A miss keeps the previous cell. RoundToCell packs x and z into a 2D vector, hence c.y for
// z.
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
  // Wraps past the end: with 4 variants, 3 goes to 0.
  cur = cur + 1 >= static_cast<int>(preList.size()) ? 0 : cur + 1;
  MakePreRot(cur);
}

void BuildManager::RotMinus() {
  if (preList.empty()) return;
  if (Sound()) Sound()->MoveSoundPlay();
  // Wraps the other way: with 4 variants, 0 goes to 3.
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
  // The new variant takes the same cell. Its own OnEnable rates it there and renews preCanBuild,
  // since the verdict on the old variant does not carry over.
  pre = GetScene().Instantiate(*preList[index], glm::vec3(wsPosX, 0, wsPosZ));
}

void BuildManager::CancelPreRoad() {
  if (SceneObject* old = pre.Get()) GetScene().Destroy(old);
  pre.Reset();
  if (GameManager::Inst) GameManager::Inst->BuildManagerCanvasChange();
}

// A zero amount hides its display and leaves the old text in it.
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
  // preCanBuild dates from the last move or rotation, so supply is asked again for turrets before
  // anything is spent.
  for (int type : p->objectType)
    if (type == 1 && gm->MaxSupplyCheck()) {
      if (Sound()) Sound()->LackSoundPlay();
      return;
    }
  // The refusals lie above this point, so a refused attempt changes no count.
  --gm->canBuildCount;
  gm->BuildCountTextChange();
  if (gm->canBuildCount == 0)
    for (const Ref<Button>& b : roadAndTurretBtns)
      if (Button* button = b.Get()) button->interactable = false;
  gm->MineralTextChange(-needMineral);
  gm->GasTextChange(-needGas);
  gm->useMineral += needMineral;
  gm->useGas += needGas;
  for (size_t i = 0; i < p->roadsIndex.size(); ++i) {
    // Piece 0 stands on the preview's own cell; a further piece takes the preview's one offset.
    int dx = i == 0 ? 0 : p->elsePosX, dz = i == 0 ? 0 : p->elsePosZ;
    MakeRoad(p->roadsIndex[i], p->objectType[i], dx, dz, p->roadNums[i], false);
  }
  GetScene().Destroy(preview, 0.1f);
  // Cleared at once although the object lingers for the delay, otherwise MakePreRoad would turn
  // down the next offer meanwhile.
  pre.Reset();
  if (Sound()) Sound()->BuildSoundPlay();
  HapticFeedback::Placed();
  // Has to follow the MakeRoad loop, so the walk sees the new pieces.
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
