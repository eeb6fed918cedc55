/*
 * Dresses a pooled ground cell and strips it again when it is disabled. GroundObjActiveSetting
 * comes first, because it stores the mode by which MakeSideEdge picks the rim. The rim depends on
 * the neighbouring cells in BuildManager's grid, so it has to be asked for again when those
 * change.
 */
#include "board/ground.h"

#include "board/build_manager.h"
#include "core/ui_refs.h"
#include "core/game_manager.h"
#include "platform/random.h"
#include "pools/object_pooler.h"

void Ground::GroundObjActiveSetting() {
  isSpecialMode = GameManager::Inst && GameManager::Inst->isSpecialMode;
  activeGround = isSpecialMode ? specialGroundObj : normalGroundObj;
  if (activeGround) activeGround->SetActive(true);
  // A cell that already has dust keeps it, so a repeated call cannot light a second one.
  if (activeDust) return;
  // The upper bound is exclusive, as the index pick below relies on, so one cell in five goes on
  // to pick a dust.
  if (Random::Range(0, 5) != 0) return;
  const std::vector<Ref<SceneObject>>& pick = isSpecialMode ? specialModeDusts : dusts;
  if (pick.empty()) return;
  activeDust = pick[Random::Range(0, static_cast<int>(pick.size()))];
  if (activeDust) activeDust->SetActive(true);
}

void Ground::MakeSideEdge(int posX, int posZ) {
  const Ref<SceneObject>& rim = isSpecialMode ? special_Side_Empty : side_Empty;
  if (!rim) return;
  bool border = CheckSideCount(posX, posZ);
  if (rim->ActiveSelf() != border) rim->SetActive(border);
}

void Ground::DustDeactive() {
  if (activeDust) activeDust->SetActive(false);
  activeDust.Reset();
}

// Without a BuildManager the size is 0 and every cell counts as outside.
bool Ground::CheckCrossTheBorder(int x, int z) const {
  int size = BuildManager::Inst ? BuildManager::Inst->mapSize : 0;
  return x < 0 || z < 0 || x >= size || z >= size;
}

// One missing neighbour is enough to make a border cell.
bool Ground::CheckSideCount(int posX, int posZ) const {
  BuildManager* bm = BuildManager::Inst;
  if (!bm) return true;
  for (int i = 0; i < bm->addArrayLength; ++i) {
    int x = posX + bm->addXArray[i];
    int z = posZ + bm->addZArray[i];
    // The bounds tests must stay ahead of the grounds lookup, which they keep inside the array.
    if (CheckCrossTheBorder(x, z) || !bm->InGrid(x, z) || !bm->grounds[x][z]) return true;
  }
  return false;
}

// Surface and dust are switched off before the return, so the next user of the pooled object does
// not inherit them.
void Ground::OnDisable() {
  DustDeactive();
  if (activeGround) activeGround->SetActive(false);
  activeGround.Reset();
  ObjectPooler::ReturnToPool(gameObject());
}

void Ground::VisitFields(FieldVisitor& v) {
  v.Reference("normalGroundObj", ui::NameOf(normalGroundObj));
  v.Reference("specialGroundObj", ui::NameOf(specialGroundObj));
  v.Reference("activeGround", ui::NameOf(activeGround));
  v.Reference("side_Empty", ui::NameOf(side_Empty));
  v.Reference("special_Side_Empty", ui::NameOf(special_Side_Empty));
  v.Reference("dusts", std::to_string(dusts.size()));
  v.Reference("specialModeDusts", std::to_string(specialModeDusts.size()));
  v.Reference("activeDust", ui::NameOf(activeDust));
  v.Field("isSpecialMode", isSpecialMode);
}
