#pragma once
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

// The start tile: shows the look of the chosen level.
class StartRoad : public Component {
 public:
  TD_COMPONENT(StartRoad)
  std::vector<Ref<SceneObject>> startRoadObjs;
  std::vector<Ref<SceneObject>> startRoadSpecialObjs;
  bool isSpecialMode = false;

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;
};
