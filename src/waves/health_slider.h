#pragma once
#include "platform/component.h"
#include "platform/ref.h"

class Image;
class RectTransform;

// One enemy's health bar on the screen layer.
class HealthSlider : public Component {
 public:
  TD_COMPONENT(HealthSlider)
  Ref<Image> hp;
  Ref<RectTransform> rect;

  void StartSet(bool largeMob);
  void ChangeHp(float hpRate);
  void ChangeColor(bool poison);
  void VisitFields(FieldVisitor& v) override;
};
