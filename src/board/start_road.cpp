/*
 * Turns on the look that matches the chosen level, taken from the special list in special mode and
 * from the ordinary one otherwise.
 */
#include "board/start_road.h"

#include "core/game_manager.h"
#include "core/ui_refs.h"

void StartRoad::OnEnable() {
  GameManager* gm = GameManager::Inst.Get();
  isSpecialMode = gm && gm->isSpecialMode;
  // With no GameManager the tile falls back to level 0 of the ordinary looks.
  int level = gm ? gm->lodIndex : 0;
  const std::vector<Ref<SceneObject>>& looks = isSpecialMode ? startRoadSpecialObjs : startRoadObjs;
  // A level without an authored look keeps the tile's plain surface.
  if (level >= 0 && level < static_cast<int>(looks.size()) && looks[level]) looks[level]->SetActive(true);
}

void StartRoad::VisitFields(FieldVisitor& v) {
  v.Reference("startRoadObjs", std::to_string(startRoadObjs.size()));
  v.Reference("startRoadSpecialObjs", std::to_string(startRoadSpecialObjs.size()));
  v.Field("isSpecialMode", isSpecialMode);
}
