/*
 * Shows one of a road tile's two looks on enabling, eases the object down onto the board, and has
 * BuildManager recheck the cell when water arrives or leaves. Start launches the drop as a routine
 * that advances one fixed step per frame, not by elapsed time. The mode is read from GameManager
 * on enabling, so a later change is not picked up until the next enable.
 */
#include "board/road.h"

#include <glm/glm.hpp>

#include "board/build_manager.h"
#include "core/game_manager.h"
#include "core/ui_refs.h"

namespace {
// Moves `from` towards `to` by at most `step` in straight-line length.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float step) {
  glm::vec3 d = to - from;
  float len = glm::length(d);
  if (len <= step || len == 0) return to;
  return from + d / len * step;
}
}  // namespace

void Road::OnEnable() {
  if (roadIndex == 0 || !isRoad) return;
  isSpecialMode = GameManager::Inst && GameManager::Inst->isSpecialMode;
  if (isSpecialMode) {
    if (specialRoad) specialRoad->SetActive(true);
  } else if (normalRoad) {
    normalRoad->SetActive(true);
  }
}

void Road::Start() {
  StartRoutine(DropInCo());
  if (isWater) WaterChanged();
}

void Road::OnDisable() {
  GameManager* gm = GameManager::Inst.Get();
  // Water that goes while the game is not running, paused or over triggers no recheck.
  if (!isWater || !gm || !gm->gameStart || gm->gamePaused || gm->gameOver) return;
  WaterChanged();
}

void Road::WaterChanged() {
  if (!BuildManager::Inst) return;
  glm::ivec2 c = BuildManager::CellOf(gameObject());
  BuildManager::Inst->CheckRandResBuilding(c.x, c.y);
}

TimedRoutine Road::DropInCo() {
  Transform& t = transform();
  glm::vec3 p = t.Position();
  glm::vec3 target(p.x, 0, p.z);
  t.SetLocalScale(glm::vec3(0.6f));
  t.SetPosition(glm::vec3(p.x, 0.5f, p.z));
  co_await NextFrame();
  const glm::vec3 big(1.2f);
  while (true) {
    t.SetLocalScale(MoveTowards(t.LocalScale(), big, 0.1f));
    t.SetPosition(MoveTowards(t.Position(), target, 0.1f));
    // The scale gap starts at 0.6 times the square root of 3, about 1.04, and shrinks by 0.1 a
    // frame, so the tenth step ends the drop. The scale then snaps from nearly 1.2 back to 1.
    if (glm::length(t.LocalScale() - big) < 0.1f) {
      t.SetLocalScale(glm::vec3(1));
      t.SetPosition(target);
      co_return;
    }
    co_await NextFrame();
  }
}

void Road::VisitFields(FieldVisitor& v) {
  v.Field("roadIndex", roadIndex);
  v.Field("isRoad", isRoad);
  v.Field("isWater", isWater);
  v.Reference("normalRoad", ui::NameOf(normalRoad));
  v.Reference("specialRoad", ui::NameOf(specialRoad));
  v.Field("isSpecialMode", isSpecialMode);
}
