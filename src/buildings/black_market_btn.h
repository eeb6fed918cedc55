#pragma once
#include "platform/component.h"
#include "platform/ref.h"

class Button;

// One trade of the black market: pays the `use` amounts, gets the `return`
// amounts, once per opening of the panel.
class BlackMarketBtn : public Component {
 public:
  TD_COMPONENT(BlackMarketBtn)
  int useGold = 0, useMineral = 0, useGas = 0;
  int useHealth = 0;
  int returnGold = 0, returnMineral = 0, returnGas = 0;
  int returnMaxSupply = 0;
  int returnHealth = 0;
  Ref<Button> thisBtn;

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;

  void BtnClicked();
  void ChangeResourse();
};
