/*
 * Rates one board cell for one piece of a preview and shows the piece's look for the current mode.
 * PreRoadObj asks for the rating per piece and adds up the costs.
 */
#include "board/pre_road.h"

#include <algorithm>

#include "board/build_manager.h"
#include "core/game_manager.h"
#include "core/ui_refs.h"

void PreRoad::OnEnable() {
  // Only road pieces switch between the two looks.
  if (objectType != 0) return;
  bool special = GameManager::Inst && GameManager::Inst->isSpecialMode;
  const Ref<SceneObject>& look = special ? specialObj : normalObj;
  if (look) look->SetActive(true);
}

int PreRoad::CheckNodeToInt(int posX, int posZ) {
  // Turrets and buildings share code 8 in the banned lists, whatever their own index.
  checkIndex = objectType != 0 ? 8 : roadIndex;
  BuildManager* bm = BuildManager::Inst;
  if (posX < 0 || posZ < 0 || posX >= mapSize || posZ >= mapSize) return 3;
  // The board may be smaller than the piece assumes: never read past it.
  if (!bm || !bm->InGrid(posX, posZ)) return 3;
  const std::vector<int>& banned = bm->cantBuildIndex[posX][posZ];
  bool forbidden = std::find(banned.begin(), banned.end(), checkIndex) != banned.end();
  // Free ground is settled first, so the tests below see only cells that are not free.
  if (bm->canBuild[posX][posZ]) return forbidden ? 3 : 0;
  // A groundExp piece is accepted on free ground alone.
  if (groundExp || bm->isRoad[posX][posZ]) return 3;
  if (bm->isTowel[posX][posZ]) return forbidden ? 3 : 1;
  return forbidden ? 3 : 2;
}

void PreRoad::VisitFields(FieldVisitor& v) {
  v.Field("roadIndex", roadIndex);
  v.Field("objectType", objectType);
  v.Reference("normalObj", ui::NameOf(normalObj));
  v.Reference("specialObj", ui::NameOf(specialObj));
  v.Field("checkIndex", checkIndex);
  v.Field("groundExp", groundExp);
  v.Field("mapSize", mapSize);
}
