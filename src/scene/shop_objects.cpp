// The shop's components go on the controls content/ui.json authors inside
// "shopPanel": shopBtns0.., costTexts0.., the page arrows and the
// confirmation panel. Prices are MakePreType's buyCost; which sets are
// third-level, and which set each of them needs, is content/prices.json's.
#include "scene/shop_objects.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "core/ui_refs.h"
#include "meta/shop.h"
#include "meta/shop_btns.h"
#include "meta/shop_confirm_panel.h"
#include "platform/button.h"
#include "platform/scene_object.h"
#include "scene/content/content_view.h"
#include "scene/field_wiring.h"
#include "scene/scene_parts.h"

namespace {

// Opens the errors thrown here, so that a failed start tells the maintainer which part of the
// content to look at.
const char* kUi = "content/ui.json: /mainGame";

FieldWiring Wiring(const SceneContext& ctx) { return FieldWiring(ctx.scene, kUi); }

// Looks the control up by name under the panel. A missing object and an object without a Button
// end in the same throw, so callers use the result without a null check.
Button* NeedButton(const SceneContext& ctx, SceneObject* panel, const std::string& name) {
  SceneObject* o = Wiring(ctx).Find(panel, name, {}, "Shop", false);
  Button* b = o ? o->GetComponent<Button>() : nullptr;
  if (!b) throw std::runtime_error(std::string(kUi) + ": \"" + name + "\" inside \"shopPanel\" must be a button");
  return b;
}

// Ties a press to a method of a component. Callers spell out T, because a lambda converts to
// std::function<void(T&)> only when T need not be deduced from it.
template <class T>
void Bind(Button* button, T* component, std::function<void(T&)> action) {
  // The listener keeps a Ref and asks it again on each press, so a press does nothing once the Ref
  // gives null.
  Ref<T> ref(component);
  button->AddListener([ref, action] {
    if (T* c = ref.Get()) action(*c);
  });
}

// Prices are looked up by shop index, so the list may be longer than allTypeLength but not
// shorter. Surplus entries must still lie in the range, whose ends 0 and 1000000 both pass.
void CheckPrices(const ContentView& prices, int allTypeLength) {
  ContentView costs = prices.At("buyCost");
  if (int(costs.Size()) < allTypeLength)
    costs.Fail("needs a price for every shop index below allTypeLength (" + std::to_string(allTypeLength) + ")");
  std::vector<int> values = prices.IntArray("buyCost");
  for (size_t i = 0; i < values.size(); ++i)
    if (values[i] < 0 || values[i] > 1000000) costs.Item(i).Fail("a price must be between 0 and 1000000");
}

// Marks the third-level buttons and points each at its second-level button.
// Entries for shop indices this catalogue does not sell are left aside.
void LinkLevelThree(const ContentView& prices, const Shop& shop, int bpc, int wanted) {
  // The key is optional: without it no button becomes third-level.
  if (!prices.Has("lv3Sets")) return;
  // Button k sells shop index bpc + k. With bpc 10 and wanted 5, indices 10 to 14 are sold, by
  // buttons 0 to 4.
  auto sold = [&](int shopIndex) { return shopIndex >= bpc && shopIndex < bpc + wanted; };
  std::vector<ContentView> entries = prices.Array("lv3Sets");
  std::map<int, int> needs;  // third-level shop index -> the one it needs
  // This pass collects every pair before the next one looks for chains, so the result doesn't
  // depend on the order of the entries.
  for (const ContentView& e : entries) {
    int own = e.Int("shopIndex", 0, 50), need = e.Int("needs", 0, 50);
    if (own == need) e.At("needs").Fail("a set cannot need itself");
    if (!needs.emplace(own, need).second) e.At("shopIndex").Fail("this set is listed twice");
  }
  for (const ContentView& e : entries) {
    // Keeps the links one step deep. If 12 needs 11 and 11 needs 10, the entry for 12 fails
    // because 11 is itself a key. This comes before the sold test, so it covers unsold sets too.
    if (needs.count(e.Int("needs"))) e.At("needs").Fail("a set that another one needs cannot be third-level itself");
    int own = e.Int("shopIndex"), need = needs[own];
    // An unsold set is skipped, but a sold set that needs an unsold one is an error: there would
    // be no button to connect it to.
    if (!sold(own)) continue;
    if (!sold(need)) e.At("needs").Fail("this set is not sold in the shop");
    auto* btns = shop.shopBtns[own - bpc]->gameObject()->GetComponent<ShopBtns>();
    btns->isLv3 = true;
    btns->connectLv2Btn = shop.shopBtns[need - bpc];
    // Wiring lists needLv2Text as a field of its own kind because ordinary buttons can do without
    // it; here it becomes compulsory.
    if (!btns->needLv2Text) e.Fail("the third-level button shopBtns" + std::to_string(own - bpc) + " needs a needLv2Text");
  }
}

// Third-level buttons start unusable with their note shown; every label
// starts hidden otherwise, whatever the authored panel says.
void AuthoredStart(const Shop& shop) {
  // Reads isLv3, so it has to run after LinkLevelThree, and it expects a ShopBtns on every button
  // in the list.
  for (const Ref<Button>& b : shop.shopBtns) {
    auto* btns = b->gameObject()->GetComponent<ShopBtns>();
    b->interactable = !btns->isLv3;
    if (SceneObject* o = ui::ObjectOf(btns->abText)) o->SetActive(false);
    if (SceneObject* o = ui::ObjectOf(btns->needLv2Text)) o->SetActive(btns->isLv3);
  }
}

}  // namespace

void AddShopObjects(SceneContext& ctx) {
  SceneObject* panel = ctx.Named("shopPanel");
  if (!panel) throw std::runtime_error(std::string(kUi) + ": no UI element named \"shopPanel\"");
  ContentView catalogue = ContentView::Section(ctx.content, "catalogue");
  ContentView prices = ContentView::Section(ctx.content, "prices");
  // At most 51 sets gives shop indices 0 to 50, the same range LinkLevelThree accepts.
  int bpc = catalogue.Int("baseProvideCount", 0, 51), atl = catalogue.Int("allTypeLength", 0, 51);
  CheckPrices(prices, atl);

  auto* shop = panel->AddComponent<Shop>();
  SceneObject* confirmObj = Wiring(ctx).Find(panel, "shopConfirmPanel", {}, "Shop.shopConfirmPanel", false);
  if (!confirmObj)
    throw std::runtime_error(std::string(kUi) + ": no UI element named \"shopConfirmPanel\" inside \"shopPanel\"");
  auto* confirm = confirmObj->AddComponent<ShopConfirmPanel>();
  // Set by hand, since the Shop sits on the panel itself and not on a control inside it.
  confirm->shopScript = Ref<Shop>(shop);
  Wiring(ctx).Wire(*confirm, {{}, {"shopScript"}});
  Wiring(ctx).Wire(*shop);

  // baseProvideCount may exceed allTypeLength: 20 - 25 becomes 0, which means nothing is for sale,
  // rather than a negative count.
  int wanted = std::max(0, atl - bpc);
  // Buttons beyond the purchasable indices stay hidden.
  if (int(shop->shopBtns.size()) < wanted)
    throw std::runtime_error(std::string(kUi) + ": \"shopPanel\" needs one button per purchasable shop index: shopBtns0 to shopBtns" +
                             std::to_string(wanted - 1) + ", found " + std::to_string(shop->shopBtns.size()));
  // Covers surplus buttons as well, because AuthoredStart reads the ShopBtns of each button in the
  // list.
  for (int k = 0; k < int(shop->shopBtns.size()); ++k) {
    Button* b = shop->shopBtns[k].Get();
    auto* btns = b->gameObject()->AddComponent<ShopBtns>();
    Wiring(ctx).Wire(*btns, {{}, {"connectLv2Btn", "needLv2Text"}});
    // Passes the button's position in the list, not the shop index; k is copied, so each listener
    // keeps its own number.
    Bind<Shop>(b, shop, [k](Shop& s) { s.ShopConfirmPanelOpen(k); });
  }
  // Needs the ShopBtns added by the loop above, and must come before AuthoredStart, which turns
  // isLv3 into the starting state.
  LinkLevelThree(prices, *shop, bpc, wanted);
  AuthoredStart(*shop);

  Bind<Shop>(NeedButton(ctx, panel, "shopRightBtn"), shop, [](Shop& s) { s.ShopRightBtn(); });
  Bind<Shop>(NeedButton(ctx, panel, "shopLeftBtn"), shop, [](Shop& s) { s.ShopLeftBtn(); });
  Bind<ShopConfirmPanel>(confirm->buyBtn.Get(), confirm, [](ShopConfirmPanel& p) { p.ObjectBuy(); });
  Bind<ShopConfirmPanel>(confirm->cancelBtn.Get(), confirm, [](ShopConfirmPanel& p) { p.PanelDisable(); });
}
