/*
 * Draws the hints around the placement preview: join marks on open road ends, range marks for
 * turrets and the state of the Build button. Refresh reads the preview, its cell and its rotation
 * step from BuildManager and hands the same PreRoadObj, or null, to the three Show methods. The
 * marks are reused objects that are moved and switched on or off, so each method also has to hide
 * those it does not need.
 */
#include "board/placement_marks.h"

#include <cmath>

#include "board/build_manager.h"
#include "board/pre_road_obj.h"
#include "core/ui_refs.h"
#include "platform/image.h"
#include "platform/mesh_renderer.h"
#include "platform/text.h"
#include "platform/transform.h"
#include "waves/wave_spawner.h"

// Redone every time instead of on events, so code that moves, turns or removes the preview has
// nothing to report here.
void PlacementMarks::LateUpdate() { Refresh(); }

void PlacementMarks::Refresh() {
  BuildManager* bm = BuildManager::Inst;
  SceneObject* pre = bm ? bm->pre.Get() : nullptr;
  // An inactive preview counts as none: MakePreRot switches the old variant off before destroying
  // it.
  PreRoadObj* p = pre && pre->ActiveSelf() ? pre->GetComponent<PreRoadObj>() : nullptr;
  ShowJoinMarks(p);
  ShowRange(p);
  // A non-null p implies a non-null bm, which is what makes this access valid.
  ShowFixButton(p && bm->preCanBuild);
}

// Only a piece made of road tiles has to meet an open end.
void PlacementMarks::ShowJoinMarks(PreRoadObj* p) {
  WaveSpawner* ws = WaveSpawner::Inst;
  BuildManager* bm = BuildManager::Inst;
  bool roads = p && !p->roadsIndex.empty();
  // One piece that is not a road tile clears the flag for the whole preview.
  for (size_t i = 0; p && i < p->roadsIndex.size(); ++i) roads = roads && p->IsRoadTile(i);
  for (size_t r = 0; r < joinMarks.size(); ++r) {
    SceneObject* mark = joinMarks[r].Get();
    if (!mark) continue;
    int ri = static_cast<int>(r);
    // The order matters: the road count and InGrid guard the lookups after them. An end is open
    // while its start cell holds no road yet.
    bool open = roads && ws && ri < ws->GetWayPointsCount() && !ws->wayPoints[r].empty() &&
                bm->InGrid(ws->startX[r], ws->startZ[r]) && !bm->isRoad[ws->startX[r]][ws->startZ[r]];
    mark->SetActive(open);
    if (!open) continue;
    int x = ws->startX[r], z = ws->startZ[r];
    // Fits tries the whole preview with piece 0 on this cell and leaves tint and cost alone, so
    // the real preview is not disturbed.
    Place(mark, x, z, markHeight, p->Fits(x, z) ? joinModel : blockedModel);
  }
}

void PlacementMarks::ShowRange(PreRoadObj* p) {
  BuildManager* bm = BuildManager::Inst;
  // Stays empty without a preview, and the last loop then hides the range marks.
  std::vector<glm::ivec2> cells;
  for (size_t i = 0; p && i < p->roadsIndex.size(); ++i) {
    if (p->objectType[i] != 1) continue;
    int x = bm->wsPosX + (i == 0 ? 0 : p->elsePosX), z = bm->wsPosZ + (i == 0 ? 0 : p->elsePosZ);
    for (const glm::ivec2& c : AttackCells(p->roadsIndex[i], x, z, bm->cur)) cells.push_back(c);
  }
  size_t shown = 0;
  for (const glm::ivec2& c : cells) {
    if (shown >= rangeMarks.size()) break;
    SceneObject* mark = rangeMarks[shown].Get();
    // A cell off the board uses up no mark.
    if (!mark || !bm->InGrid(c.x, c.y)) continue;
    ++shown;
    mark->SetActive(true);
    // Half the height keeps a range mark below a join mark on the same cell.
    Place(mark, c.x, c.y, markHeight * 0.5f, bm->isRoad[c.x][c.y] ? rangeRoadModel : rangeModel);
  }
  for (size_t i = shown; i < rangeMarks.size(); ++i)
    if (SceneObject* mark = rangeMarks[i].Get()) mark->SetActive(false);
}

// Turns each x, z pair about the turret and adds its cell. Step 1 is 180 degrees, so the pair (1,
// 2) becomes (-1, -2), and a turret at (5, 5) covers (4, 3).
std::vector<glm::ivec2> PlacementMarks::AttackCells(int index, int x, int z, int step) const {
  std::vector<glm::ivec2> out;
  if (index < 0 || index >= static_cast<int>(turretCells.size())) return out;
  // As the placed turret turns (BuildManager::MakeRoad).
  static constexpr float kTurn[4] = {90, 180, -90, 0};
  bool turns = index < static_cast<int>(turretTurns.size()) && turretTurns[index] && step >= 0 && step < 4;
  glm::quat q = turns ? Transform::Euler(glm::vec3(0, kTurn[step], 0)) : glm::quat(1, 0, 0, 0);
  const std::vector<int>& flat = turretCells[index];
  // Reads two numbers at a time; an odd one left at the end is ignored.
  for (size_t k = 0; k + 1 < flat.size(); k += 2) {
    glm::vec3 d = q * glm::vec3(flat[k], 0, flat[k + 1]);
    // Rounding is needed because a turned 1 may come out as 0.9999999, which a plain cast would
    // cut to 0.
    out.emplace_back(x + static_cast<int>(std::lround(d.x)), z + static_cast<int>(std::lround(d.z)));
  }
  return out;
}

// The cross carries the state as well as the colours do.
void PlacementMarks::ShowFixButton(bool ready) {
  if (Image* img = fixBtnImg.Get()) img->color = ready ? fixReadyColor : fixBlockedColor;
  if (Text* t = fixBtnText.Get()) t->color = ready ? textReadyColor : textBlockedColor;
  if (SceneObject* cross = fixBlockedImg.Get()) cross->SetActive(!ready);
}

void PlacementMarks::Place(SceneObject* mark, int x, int z, float y, const std::string& model) {
  mark->transform.SetPosition(glm::vec3(x, y, z));
  if (MeshRenderer* mr = mark->GetComponent<MeshRenderer>()) mr->model = model;
}

void PlacementMarks::VisitFields(FieldVisitor& v) {
  v.Field("joinModel", joinModel);
  v.Field("blockedModel", blockedModel);
  v.Field("rangeModel", rangeModel);
  v.Field("rangeRoadModel", rangeRoadModel);
  v.Field("markHeight", markHeight);
  v.Field("turretCells", turretCells);
  v.Field("turretTurns", turretTurns);
  v.Reference("fixBtnImg", ui::NameOf(fixBtnImg));
  v.Reference("fixBtnText", ui::NameOf(fixBtnText));
  v.Reference("fixBlockedImg", ui::NameOf(fixBlockedImg));
  v.Field("fixReadyColor", fixReadyColor);
  v.Field("fixBlockedColor", fixBlockedColor);
  v.Field("textReadyColor", textReadyColor);
  v.Field("textBlockedColor", textBlockedColor);
}
