/*
 * Runs a placement preview: reads its pieces, judges the cell it stands on, tints it and follows
 * the pointer while dragged. Evaluate does the judging without showing anything; CheckRoads
 * applies the result to tint, cost and roadNums, and Fits only asks. OnEnable has to fill the
 * per-piece arrays first, as Evaluate relies on them. A press starts the repeating DragCheck,
 * which writes the cell and verdict into BuildManager, where FixRoad picks them up.
 */
#include "board/pre_road_obj.h"

#include "board/build_manager.h"
#include "board/pre_road.h"
#include "core/game_manager.h"
#include "core/ui_refs.h"
#include "platform/mesh_renderer.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "presentation/sound_manager.h"

void PreRoadObj::OnEnable() {
  Transform& t = transform();
  t.SetPosition(t.Position() + glm::vec3(0, preHeight, 0));
  size_t n = roads.size();
  // Sized like roads even if a piece is missing, so one index fits all four arrays; Evaluate
  // refuses when roadNums differs in length.
  roadsIndex.assign(n, 0);
  objectType.assign(n, 0);
  roadNums.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    PreRoad* piece = roads[i] ? roads[i]->GetComponent<PreRoad>() : nullptr;
    if (!piece) continue;
    roadsIndex[i] = piece->roadIndex;
    objectType[i] = piece->objectType;
  }
  // A second piece offset in z makes the preview tilt about z instead of x.
  rotDir = elsePosZ != 0;
  glm::vec3 p = t.Position();
  bool ok = CheckRoads(static_cast<int>(p.x), static_cast<int>(p.z));
  if (BuildManager::Inst) BuildManager::Inst->preCanBuild = ok;
  StartTilt();
}

// A preview that vanishes in mid-drag must not go on moving.
void PreRoadObj::OnDisable() { CancelInvoke("DragCheck"); }

void PreRoadObj::Tint(const glm::vec4& color) {
  if (mesh) mesh->color = color;
}

bool PreRoadObj::Refuse() {
  Tint(kRed);
  return false;
}

PreRoadObj::Outcome PreRoadObj::Evaluate(int posX, int posZ) {
  // Starts out as kRefused, so each bare early return below means refused.
  Outcome o;
  BuildManager* bm = BuildManager::Inst;
  GameManager* gm = GameManager::Inst.Get();
  if (!bm || !gm || roads.empty() || roadNums.size() != roads.size()) return o;
  o.roadNums.resize(roads.size());
  for (size_t i = 0; i < roads.size(); ++i) {
    // Turrets and buildings are looked up as 8, the code PreRoad uses too.
    int c = (objectType[i] == 1 || objectType[i] == 2) ? 8 : roadsIndex[i];
    o.roadNums[i] = i == 0 ? bm->RoadNumsCheck(posX, posZ, c) : bm->RoadNumsCheck(posX + elsePosX, posZ + elsePosZ, c);
  }
  if (o.roadNums[0] == 5) return o;
  if (roads.size() > 1) {
    int a = o.roadNums[0], b = o.roadNums[1];
    // Two pieces may not belong to different roads: 1 and 2 are refused, while 0 and 2 or 2 and 2
    // pass.
    if (b == 5 || (a != 0 && b != 0 && a != b)) return o;
  }
  if (JoinsNoRoad(o.roadNums)) return o;
  for (size_t i = 0; i < roads.size(); ++i) {
    if (objectType[i] == 1 && gm->MaxSupplyCheck()) return o;
    PreRoad* piece = roads[i] ? roads[i]->GetComponent<PreRoad>() : nullptr;
    if (!piece) return o;
    int x = i == 0 ? posX : posX + elsePosX;
    int z = i == 0 ? posZ : posZ + elsePosZ;
    int v = piece->CheckNodeToInt(x, z);
    // A second piece off the board is refused, which leaves the cost display alone; the 3 it was
    // rated would have cleared it.
    if (i > 0 && !bm->InGrid(x, z)) return o;
    if (v == 1) ++o.mineral;
    if (v == 2) ++o.gas;
    if (v == 3) {
      o.kind = Outcome::kBlocked;
      return o;
    }
  }
  // Both resources must cover the sum. A turret replacing a building plus a road on missing ground
  // costs 1 mineral and 1 gas, so holding 1 and 0 is unaffordable.
  o.kind = gm->mineral >= o.mineral && gm->gas >= o.gas ? Outcome::kFits : Outcome::kUnaffordable;
  return o;
}

bool PreRoadObj::CheckRoads(int posX, int posZ) {
  Outcome o = Evaluate(posX, posZ);
  // An early refusal brings no numbers; keeping the old ones preserves the length Evaluate checks.
  if (!o.roadNums.empty()) roadNums = o.roadNums;
  BuildManager* bm = BuildManager::Inst;
  switch (o.kind) {
    case Outcome::kRefused: return Refuse();
    case Outcome::kBlocked:
      Tint(kRed);
      bm->NeedResourseText(0, 0);
      return false;
    default: break;
  }
  // Only outcomes that required a BuildManager get here, so bm is not null. An unaffordable piece
  // still shows its price, tinted red.
  bm->needMineral = o.mineral;
  bm->needGas = o.gas;
  bm->NeedResourseText(o.mineral, o.gas);
  Tint(o.kind == Outcome::kFits ? kGreen : kRed);
  return o.kind == Outcome::kFits;
}

bool PreRoadObj::Fits(int posX, int posZ) { return Evaluate(posX, posZ).kind == Outcome::kFits; }

// Road tiles that touch no road would be walked by no enemy and would spend
// the placement for nothing: a preview of only road tiles must join one.
bool PreRoadObj::JoinsNoRoad(const std::vector<int>& nums) const {
  for (size_t i = 0; i < roads.size(); ++i) {
    // A single turret, building or other tile, or a single contact with a road, settles it.
    if (!IsRoadTile(i) || nums[i] != 0) return false;
  }
  return true;
}

bool PreRoadObj::IsRoadTile(size_t i) const {
  return i < objectType.size() && objectType[i] == 0 && roadsIndex[i] >= 1 && roadsIndex[i] <= 6;
}

void PreRoadObj::StartTilt() {
  // Two tilts at once would both write the rotation, so the running one is stopped first.
  if (tilt_) StopRoutine(tilt_);
  tilt_ = StartRoutine(SettleTiltCo());
}

// Swings from 10 degrees to -5, then snaps level. At the default speed of 80 the 15 degrees take
// about 0.19 seconds.
TimedRoutine PreRoadObj::SettleTiltCo() {
  float angle = 10;
  while (true) {
    angle -= rotSpeed * Time::DeltaTime();
    if (angle <= -5) {
      transform().SetRotation(glm::quat(1, 0, 0, 0));
      co_return;
    }
    transform().SetRotation(Transform::Euler(rotDir ? glm::vec3(0, 0, angle) : glm::vec3(angle, 0, 0)));
    co_await NextFrame();
  }
}

void PreRoadObj::PressAt(const glm::vec2& screen) {
  if (BuildManager::PointerBoardHit(screen, hit)) rayPos = hit.point;
  if (GameManager::Inst) GameManager::Inst->SetPreObj(gameObject());
  // Cancelled before it is scheduled, so a second press does not leave two checks running.
  CancelInvoke("DragCheck");
  InvokeRepeating([this] { DragCheck(); }, 0.1f, 0.1f, "DragCheck");
}

void PreRoadObj::DragCheck() {
  glm::ivec2 old = BuildManager::RoundToCell(rayPos);
  // Off the board rayPos keeps its last point, so the preview waits on its last cell.
  if (BuildManager::PointerBoardHit(BuildManager::PointerScreen(), hit)) rayPos = hit.point;
  glm::ivec2 now = BuildManager::RoundToCell(rayPos);
  // Compares pointer cells, not the preview's own: a press on the second piece moves nothing until
  // the pointer enters another cell.
  if (now == old) return;
  transform().SetPosition(glm::vec3(now.x, preHeight, now.y));
  StartTilt();
  BuildManager* bm = BuildManager::Inst;
  if (!bm) return;
  // The cell is stored along with the verdict, because FixRoad and the range marks read it from
  // here.
  bm->wsPosX = now.x;
  bm->wsPosZ = now.y;
  bm->preCanBuild = CheckRoads(now.x, now.y);
  if (SoundManager::Inst) SoundManager::Inst->MoveSoundPlay();
}

void PreRoadObj::Release() {
  CancelInvoke("DragCheck");
  StartRoutine(ReleaseCo());
}

// The drag check ends at once, but GameManager keeps the object for another 0.05 seconds after the
// release.
TimedRoutine PreRoadObj::ReleaseCo() {
  co_await WaitForSeconds(0.05);
  if (GameManager::Inst) GameManager::Inst->SetPreObj(nullptr);
}

void PreRoadObj::OnPointerDown(const PointerEventData& e) { PressAt(BuildManager::PointerScreen()); }
void PreRoadObj::OnPointerUp(const PointerEventData& e) { Release(); }

void PreRoadObj::VisitFields(FieldVisitor& v) {
  std::string pieces;
  for (const Ref<SceneObject>& r : roads) pieces += (pieces.empty() ? "" : ",") + ui::NameOf(r);
  v.Reference("roads", pieces);
  v.Field("elsePosX", elsePosX);
  v.Field("elsePosZ", elsePosZ);
  v.Reference("mesh", ui::NameOf(mesh));
  v.Field("preHeight", preHeight);
  v.Field("rotSpeed", rotSpeed);
  v.Field("rotDir", rotDir);
  v.Field("roadsIndex", roadsIndex);
  v.Field("objectType", objectType);
  v.Field("roadNums", roadNums);
  v.Field("rayPos", rayPos);
  v.Reference("notiObj", ui::NameOf(notiObj));
}
