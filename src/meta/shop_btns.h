#pragma once
#include "platform/button.h"
#include "platform/component.h"
#include "platform/image.h"
#include "platform/ref.h"
#include "platform/text.h"
#include "platform/timed_routine.h"

// One button of the shop: the picture of its set, the "bought" label and,
// for a third-level set, the note that asks for its second-level set first.
// It pops in every time it is shown.
class ShopBtns : public Component {
 public:
  TD_COMPONENT(ShopBtns)

  Ref<Image> thisImg;
  bool isLv3 = false;
  Ref<Button> connectLv2Btn;  // a third-level set's second-level button
  Ref<Text> abText;
  Ref<Text> needLv2Text;

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;

  void ABTextActive();
  // `typeActive` is the store's "TypeActive" value of this button's set.
  void Lv3Check(int typeActive);
  std::string GetImgSprite() const;
  void StartScaleCo();

 private:
  TimedRoutine ScaleCo();
  Button* OwnButton() const;
};
