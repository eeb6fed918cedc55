/*
 * Runs a paged shop in which button k stands for shop index bpc + k. Start sizes the shop from the
 * build catalogue, marks what is already bought and shows page 0. The arrows hide the current page
 * before showing another, as HidePage works from activeNum. A click opens the confirm panel with
 * the button's picture and index; the panel then calls BuyNewObject, which takes the gems, stores
 * ownership and updates the catalogue.
 */
#include "meta/shop.h"

#include <algorithm>
#include <string>

#include "board/make_pre_type.h"
#include "core/instances.h"
#include "core/stored_keys.h"
#include "core/ui_refs.h"
#include "meta/shop_btns.h"
#include "meta/shop_confirm_panel.h"
#include "platform/scene_object.h"

namespace {
std::string TypeKey(int shopIndex) { return stored::TypeActive.Key(std::to_string(shopIndex)); }
int TypeActive(int shopIndex) { return stored::TypeActive.Int(std::to_string(shopIndex)); }
}  // namespace

void Shop::Start() {
  if (MakePreType* mpt = MakePreType::Inst.Get()) {
    bpc = mpt->baseProvideCount;
    atl = mpt->allTypeLength;
  }
  // The catalogue's first bpc entries are not for sale: 32 types with 19 provided leave 13
  // buttons.
  buttonCount = std::max(0, atl - bpc);
  // PageCount divides by activeCount, so it must be at least 1.
  if (activeCount < 1) activeCount = 1;
  for (int k = 0; k < buttonCount; ++k) {
    // Bought buttons are switched off before ShowPage runs, because Lv3Check reads a second-level
    // button's interactable state to decide on unlocking.
    if (TypeActive(bpc + k) != 1) continue;
    if (Button* b = ButtonAt(k)) b->interactable = false;
    if (ShopBtns* s = BtnsAt(k)) s->ABTextActive();
  }
  // Only page 0 shows; buttons beyond the purchasable indices never do.
  for (int k = activeCount; k < int(shopBtns.size()); ++k) ui::SetShown(shopBtns[k], false);
  // With fewer items than one page holds, this also hides the spare buttons on page 0 that the
  // loop above skips.
  for (int k = buttonCount; k < int(shopBtns.size()); ++k) ui::SetShown(shopBtns[k], false);
  ShowPage(0);
}

// Gives null for an index outside the list or the purchasable range, so callers can walk a
// part-filled page without bounds checks of their own.
Button* Shop::ButtonAt(int k) const {
  return k >= 0 && k < int(shopBtns.size()) && k < buttonCount ? shopBtns[k].Get() : nullptr;
}

ShopBtns* Shop::BtnsAt(int k) const {
  Button* b = ButtonAt(k);
  return b ? b->gameObject()->GetComponent<ShopBtns>() : nullptr;
}

int Shop::Price(int shopIndex) const {
  MakePreType* mpt = MakePreType::Inst.Get();
  if (!mpt || shopIndex < 0 || shopIndex >= int(mpt->buyCost.size())) return 0;
  return mpt->buyCost[shopIndex];
}

void Shop::HidePage() {
  for (int j = 0; j < activeCount; ++j)
    if (Button* b = ButtonAt(activeNum * activeCount + j)) b->gameObject()->SetActive(false);
}

void Shop::ShowPage(int page) {
  activeNum = page;
  for (int j = 0; j < activeCount; ++j) {
    // Page 2, slot 1 is button 9 with four to a page, which is shop index 28 when bpc is 19.
    int k = page * activeCount + j;
    Button* b = ButtonAt(k);
    // A slot of the last page without a button shows no price.
    if (j < int(costTexts.size())) ui::SetText(costTexts[j], b ? std::to_string(Price(bpc + k)) : std::string());
    if (!b) continue;
    b->gameObject()->SetActive(true);
    if (ShopBtns* s = BtnsAt(k)) s->Lv3Check(TypeActive(bpc + k));
  }
  DimPrices();
}

void Shop::OnEnable() { DimPrices(); }

void Shop::DimPrices() {
  GameManager* gm = GM();
  if (!gm) return;
  for (int j = 0; j < activeCount && j < int(costTexts.size()); ++j) {
    int k = activeNum * activeCount + j;
    // A slot without a button is not dimmed, whatever the gem count.
    ui::DimPrice(costTexts[j], ButtonAt(k) && gm->gem < Price(bpc + k));
  }
}

void Shop::ShopRightBtn() {
  ButtonSound2();
  HidePage();
  // Wraps to the first page after the last: 13 buttons at four a page make 13 / 4 + 1 = 4 pages,
  // the last holding button 12 alone.
  ShowPage(activeNum + 1 < PageCount() ? activeNum + 1 : 0);
}

void Shop::ShopLeftBtn() {
  ButtonSound2();
  HidePage();
  ShowPage(activeNum > 0 ? activeNum - 1 : PageCount() - 1);
}

void Shop::ShopConfirmPanelOpen(int index) {
  ShopConfirmPanel* panel = shopConfirmPanel.Get();
  ShopBtns* btn = BtnsAt(index);
  if (!panel || !btn) return;
  // Picture and index are set before the panel is activated, so it opens on the item that was
  // clicked.
  panel->SetBuyObjImg(btn->GetImgSprite());
  panel->SetBuyObjIndex(index);
  panel->gameObject()->SetActive(true);
}

void Shop::BuyNewObject(int index) {
  GameManager* gm = GM();
  Button* btn = ButtonAt(index);
  // A bought or still locked set has an unusable button: nothing to sell.
  if (!gm || !btn || !btn->interactable) return;
  int shopIndex = bpc + index;
  int price = Price(shopIndex);
  // Too few gems ends the purchase here, with the confirm panel still open and nothing changed.
  if (gm->gem < price) {
    if (SoundManager* s = Sound()) s->LackSoundPlay();
    return;
  }
  // From here on the purchase goes through, so a new reason to refuse belongs above this line.
  if (ShopConfirmPanel* panel = shopConfirmPanel.Get()) panel->AproveBuy();
  if (SoundManager* s = Sound()) s->ShopSoundPlay();
  // Together with the interactable test above, this stops the same item from being paid for twice.
  btn->interactable = false;
  if (ShopBtns* s = BtnsAt(index)) s->ABTextActive();
  // The gems paid and the set owned commit together or not at all.
  KeyValueStore& store = Store();
  store.BeginBatch();
  gm->gem -= price;
  gm->GemTextChange();
  // Start reads this 1 back to mark the item as bought.
  store.SetInt(TypeKey(shopIndex), 1);
  store.EndBatch();
  if (MakePreType* mpt = MakePreType::Inst.Get()) mpt->BuyNewTurretOrBuilding(shopIndex);
  // The gem count has dropped, so other prices on the page may now be out of reach.
  DimPrices();
}

void Shop::ShopCanvasOpen() { gameObject()->SetActive(true); }

void Shop::VisitFields(FieldVisitor& v) {
  v.Field("bpc", bpc);
  v.Field("atl", atl);
  v.Field("buttonCount", buttonCount);
  v.Field("activeCount", activeCount);
  v.Field("activeNum", activeNum);
  v.Ref("shopConfirmPanel", shopConfirmPanel);
  v.Ref("shopBtns", shopBtns);
  v.Ref("costTexts", costTexts, activeCount);
}
