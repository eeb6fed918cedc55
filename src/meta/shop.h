#pragma once
#include <vector>

#include "platform/button.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/text.h"

class ShopBtns;
class ShopConfirmPanel;

// The title's gem shop: one button per purchasable shop index of the build
// catalogue, four to a page with their prices below. A purchase is stored
// under "TypeActive" + shop index and joins the catalogue at once.
class Shop : public Component {
 public:
  TD_COMPONENT(Shop)

  Ref<ShopConfirmPanel> shopConfirmPanel;
  std::vector<Ref<Button>> shopBtns;  // button k offers shop index bpc + k
  std::vector<Ref<Text>> costTexts;   // one per slot of a page
  int bpc = 19;
  int atl = 32;
  int buttonCount = 13;
  int activeCount = 4;
  int activeNum = 0;

  void Start() override;
  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;

  void ShopRightBtn();
  void ShopLeftBtn();
  void ShopConfirmPanelOpen(int index);
  void BuyNewObject(int index);
  void ShopCanvasOpen();

 private:
  int PageCount() const { return buttonCount / activeCount + 1; }
  void HidePage();
  void ShowPage(int page);
  // Fades the page's prices the gems in hand do not cover.
  void DimPrices();
  int Price(int shopIndex) const;
  Button* ButtonAt(int k) const;
  ShopBtns* BtnsAt(int k) const;
};
