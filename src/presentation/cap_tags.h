#pragma once
#include <string>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

class Text;

// The "MAX" tags of the HUD's gold, mineral and gas: a red count already
// means "at the cap", the tag says it in words, so gains (the wave's gold
// income included) that the cap swallows do not go unnoticed; beside the
// gold tag the amount it swallowed shows for a moment.
class CapTags : public Component {
 public:
  TD_COMPONENT(CapTags)
  Ref<SceneObject> goldFullTag;
  Ref<SceneObject> mineralFullTag;
  Ref<SceneObject> gasFullTag;
  // Optional: how much gold the cap just swallowed, e.g. "-3 lost", for
  // lostShowSeconds after the last loss. Its authored text is the wording,
  // with {n} for the amount.
  Ref<Text> goldLostText;
  float lostShowSeconds = 2;

  void Start() override;
  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  std::string lostFormat_;
  int lostSeen_ = 0;    // GameManager::goldLostAtCap already counted
  int lostShown_ = 0;   // the amount on show
  float lostLeft_ = 0;  // game seconds it stays
};
