#pragma once
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

class SpriteRenderer;

// A resource icon that rises above a building or enemy and vanishes.
// Sprite numbers: 0 mineral, 1 gas, 2 health, 3 gold, 4 supply, 5 gem.
class GetResourse : public Component {
 public:
  TD_COMPONENT(GetResourse)
  Ref<SpriteRenderer> sr;
  float existTime = 1;
  float moveSpeed = 1;
  std::vector<std::string> res;

  void SetSprite(int type);
  void VisitFields(FieldVisitor& v) override;

 private:
  TimedRoutine RiseCo();
};
