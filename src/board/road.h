#pragma once
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

// On every placed object (road tiles, water, turrets, buildings): the index
// it was placed with, the tile's two looks and the drop-in animation.
class Road : public Component {
 public:
  TD_COMPONENT(Road)
  int roadIndex = 0;
  bool isRoad = false;
  bool isWater = false;
  Ref<SceneObject> normalRoad;
  Ref<SceneObject> specialRoad;
  bool isSpecialMode = false;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  TimedRoutine DropInCo();
  void WaterChanged();
};
