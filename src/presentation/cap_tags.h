#pragma once
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

// The "MAX" tags of the HUD's gold, mineral and gas: a red count already
// means "at the cap", the tag says it in words, so gains (the wave's gold
// income included) that the cap swallows do not go unnoticed.
class CapTags : public Component {
 public:
  TD_COMPONENT(CapTags)
  Ref<SceneObject> goldFullTag;
  Ref<SceneObject> mineralFullTag;
  Ref<SceneObject> gasFullTag;

  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override;
};
