/*
 * Asks for a purchase and plays its closing sequence. ObjectBuy passes the remembered index to
 * Shop, which calls back AproveBuy only when the purchase goes through. BuyCo then animates the
 * picture, shows the notice and deactivates the panel.
 */
#include "meta/shop_confirm_panel.h"

#include "core/ui_refs.h"
#include "meta/shop.h"
#include "platform/scene_object.h"
#include "platform/time.h"

// Undoes what the last purchase left behind: the enlarged picture and the hidden buttons.
void ShopConfirmPanel::OnEnable() {
  if (Image* img = buyObjImg.Get()) img->transform().SetLocalScale(glm::vec3(1));
  ui::SetShown(buyBtn, true);
  ui::SetShown(cancelBtn, true);
}

void ShopConfirmPanel::ObjectBuy() {
  if (Shop* shop = shopScript.Get()) shop->BuyNewObject(buyObjIndex);
}

void ShopConfirmPanel::PanelDisable() { gameObject()->SetActive(false); }

void ShopConfirmPanel::AproveBuy() {
  // With both buttons hidden, the closing sequence cannot be cancelled or confirmed again through
  // them.
  ui::SetShown(buyBtn, false);
  ui::SetShown(cancelBtn, false);
  StopRoutines();
  StartRoutine(BuyCo());
}

TimedRoutine ShopConfirmPanel::BuyCo() {
  // The picture grows by one a second from 1 to 1.2, then the notice stands a second.
  float scale = 1;
  // The last frame may carry the scale slightly past 1.2, as the test comes before the step.
  while (scale < 1.2f) {
    co_await NextFrame();
    scale += Time::DeltaTime();
    if (Image* img = buyObjImg.Get()) img->transform().SetLocalScale(glm::vec3(scale));
  }
  ui::SetShown(useText, true);
  co_await WaitForSeconds(1);
  // The notice is hidden before closing because OnEnable does not reset it.
  ui::SetShown(useText, false);
  PanelDisable();
}

void ShopConfirmPanel::SetBuyObjImg(const std::string& sprite) {
  if (Image* img = buyObjImg.Get()) img->sprite = sprite;
}

void ShopConfirmPanel::VisitFields(FieldVisitor& v) {
  v.Field("buyObjIndex", buyObjIndex);
  v.Ref("shopScript", shopScript);
  v.Ref("buyObjImg", buyObjImg);
  v.Ref("buyBtn", buyBtn);
  v.Ref("cancelBtn", cancelBtn);
  v.Ref("useText", useText);
}
