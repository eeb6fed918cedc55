#pragma once
#include <string>

#include "platform/button.h"
#include "platform/component.h"
#include "platform/image.h"
#include "platform/ref.h"
#include "platform/text.h"
#include "platform/timed_routine.h"

class Shop;

// Asks before a set is bought: shows the set's picture with Buy and Cancel,
// and after a purchase grows the picture, shows a short notice and closes.
class ShopConfirmPanel : public Component {
 public:
  TD_COMPONENT(ShopConfirmPanel)

  Ref<Shop> shopScript;
  Ref<Image> buyObjImg;
  int buyObjIndex = 0;
  Ref<Button> buyBtn;
  Ref<Button> cancelBtn;
  Ref<Text> useText;

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;

  void ObjectBuy();
  void PanelDisable();
  void AproveBuy();
  void SetBuyObjImg(const std::string& sprite);
  void SetBuyObjIndex(int index) { buyObjIndex = index; }

 private:
  TimedRoutine BuyCo();
};
