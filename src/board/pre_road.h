#pragma once
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

// One piece of a placement preview: what it places and the verdict of a
// cell for it.
class PreRoad : public Component {
 public:
  TD_COMPONENT(PreRoad)
  int roadIndex = 1;
  int objectType = 0;
  Ref<SceneObject> normalObj;
  Ref<SceneObject> specialObj;
  int checkIndex = 0;
  bool groundExp = false;
  int mapSize = 100;

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;

  // 0 free ground, 1 replaces a turret or building (1 mineral), 2 no ground
  // yet (1 gas), 3 not allowed.
  int CheckNodeToInt(int posX, int posZ);
};
