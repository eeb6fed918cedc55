/*
 * Handles one shop button's labels, unlocking and pop-in. Enabling the object restarts a routine
 * that grows it from nothing to full size. Shop calls in from outside: ABTextActive marks an item
 * bought, and Lv3Check opens a third-level item.
 */
#include "meta/shop_btns.h"

#include "core/ui_refs.h"
#include "platform/scene_object.h"
#include "platform/time.h"

void ShopBtns::OnEnable() { StartScaleCo(); }

Button* ShopBtns::OwnButton() const { return gameObject()->GetComponent<Button>(); }

void ShopBtns::ABTextActive() {
  ui::SetShown(abText, true);
  if (isLv3) ui::SetShown(needLv2Text, false);
}

void ShopBtns::Lv3Check(int typeActive) {
  // Only a third-level set whose second-level set is bought unlocks.
  Button* lv2 = connectLv2Btn.Get();
  if (!isLv3 || !lv2 || lv2->interactable) return;
  ui::SetShown(needLv2Text, false);
  // A stored value of 1 means already bought, so the button stays unusable even though its
  // condition is met.
  if (Button* own = OwnButton()) own->interactable = typeActive != 1;
}

std::string ShopBtns::GetImgSprite() const {
  const Image* img = thisImg.Get();
  return img ? img->sprite : std::string();
}

void ShopBtns::StartScaleCo() {
  // An older routine still running would write the same scale alongside the new one.
  StopRoutines();
  StartRoutine(ScaleCo());
}

TimedRoutine ShopBtns::ScaleCo() {
  Transform& t = transform();
  t.SetLocalScale(glm::vec3(0));
  while (true) {
    co_await NextFrame();
    // Grows by 5 a second, so the pop-in lasts about 0.21 seconds; it may pass full size slightly,
    // then snaps back to exactly 1.
    float s = t.LocalScale().x + 5 * Time::DeltaTime();
    if (s >= 1.05f) {
      t.SetLocalScale(glm::vec3(1));
      co_return;
    }
    t.SetLocalScale(glm::vec3(s));
  }
}

void ShopBtns::VisitFields(FieldVisitor& v) {
  v.Field("isLv3", isLv3);
  v.Ref("thisImg", thisImg);
  v.Ref("connectLv2Btn", connectLv2Btn);
  v.Ref("abText", abText);
  v.Ref("needLv2Text", needLv2Text);
}
