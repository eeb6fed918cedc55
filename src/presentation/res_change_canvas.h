#pragma once
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

class Text;
class ResIncText;

// The numbered HUD gain texts (+3 beside a resource counter).
// Slots: 0 health, 1 gold income, 2 mineral, 3 gas, 4 supply taken,
// 5..7 gold / mineral / gas caps raised, 8 maximum supply raised.
class ResChangeCanvas : public Component {
 public:
  TD_COMPONENT(ResChangeCanvas)
  char plus = '+';
  std::vector<Ref<Text>> resText;
  std::vector<Ref<ResIncText>> rit;

  void Start() override;
  void TextCoActive(int index, int value);
  void VisitFields(FieldVisitor& v) override;
};
