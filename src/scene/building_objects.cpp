/*
 * Puts trade buttons into the market panel and pictures into the building panel, then wires each
 * canvas component to the scene. Both halves take the same path: find the authored panel by name,
 * add its canvas component, load values from the context's content, and let FieldWiring connect
 * the fields last. The trades come through MarketContent, while the building lists are read
 * straight from the content. A panel that is absent stops the load with an exception.
 */
#include "scene/building_objects.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "buildings/black_market_btn.h"
#include "buildings/black_market_canvas.h"
#include "buildings/building_canvas.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/scene_object.h"
#include "platform/text.h"
#include "scene/content/content_fill.h"
#include "scene/content/content_view.h"
#include "scene/content/market_content.h"
#include "scene/field_wiring.h"
#include "scene/scene_parts.h"
#include "scene/ui_elements.h"

namespace {

const char* kUi = "content/ui.json: /mainGame";

SceneObject* NeedPanel(const SceneContext& ctx, const std::string& name) {
  SceneObject* o = ctx.Named(name);
  if (!o) throw std::runtime_error(std::string(kUi) + ": no UI element named \"" + name + "\"");
  return o;
}

// "Pay 4 Gold, 1 Health" over "Get 2 Mineral": what the player reads on the trade.
std::string TradeLabel(const BlackMarketBtn& t) {
  // Zero amounts are skipped, and the head goes in only while the string is still empty, so it
  // precedes the first amount that counts: gold 0, mineral 3, gas 2 gives "Pay 3 Mineral, 2 Gas".
  // All zeros give an empty string, which lets the caller drop that line.
  auto line = [](const char* head, std::vector<std::pair<int, const char*>> parts) {
    std::string s;
    for (auto [amount, what] : parts)
      if (amount != 0) s += (s.empty() ? std::string(head) : std::string(", ")) + std::to_string(amount) + " " + what;
    return s;
  };
  std::string pay = line("Pay ", {{t.useGold, "Gold"}, {t.useMineral, "Mineral"}, {t.useGas, "Gas"},
                                  {t.useHealth, "Health"}});
  std::string get = line("Get ", {{t.returnGold, "Gold"}, {t.returnMineral, "Mineral"}, {t.returnGas, "Gas"},
                                  {t.returnMaxSupply, "Max Supply"}, {t.returnHealth, "Health"}});
  if (pay.empty()) return get;
  return get.empty() ? pay : pay + "\n" + get;
}

// A button per trade, named after the field that holds it (lv0Btns0,
// lv0Btns1, ...). They share the panel's slots, so they are made here
// rather than authored beside each other; each stands hidden until drawn.
void MakeTrades(Scene& scene, SceneObject* panel, const MarketContent& market) {
  const MarketContent::Looks& looks = market.looks;
  for (int level = 0; level < MarketContent::kLevels; ++level) {
    std::string name = MarketContent::LevelName(level);
    const std::vector<ContentView>& trades = market.levels[level];
    for (size_t i = 0; i < trades.size(); ++i) {
      SceneObject* o = UiElement(scene, panel, name + std::to_string(i), glm::vec2(0), looks.size);
      auto* img = o->AddComponent<Image>();
      // Integer division puts the odd trade in the second half: of five trades, 0 and 1 take color
      // and 2 to 4 take lv3Color.
      img->color = i < trades.size() / 2 ? looks.color : looks.lv3Color;
      auto* trade = o->AddComponent<BlackMarketBtn>();
      // The label below reads its amounts from the component, so the fill has to come first.
      ContentFill::Apply(*trade, trades[i]);
      UiText(o, TradeLabel(*trade), looks.fontSize);
      // The listener holds a Ref and looks the trade up at click time, so a null result makes the
      // click do nothing.
      Ref<BlackMarketBtn> ref(trade);
      o->AddComponent<Button>()->AddListener([ref] {
        if (BlackMarketBtn* b = ref.Get()) b->BtnClicked();
      });
      o->SetActive(false);
    }
  }
}

void FillMarketPanel(SceneContext& ctx) {
  MarketContent market = MarketContent::Parse(ctx.content);
  SceneObject* panel = NeedPanel(ctx, "blackMarketCanvas");
  auto* canvas = panel->AddComponent<BlackMarketCanvas>();
  std::vector<std::string> levels{"looks"};
  for (int level = 0; level < MarketContent::kLevels; ++level) levels.push_back(MarketContent::LevelName(level));
  ContentFill::Apply(*canvas, market.panel, levels);
  MakeTrades(ctx.scene, panel, market);
  // The trade buttons must exist before this runs, because the wiring goes by their field-based
  // names.
  FieldWiring(ctx.scene, kUi).Wire(*canvas, {{panel}, {}});
}

// Per building index: its model drawn as its picture, its category badge.
void FillBuildingPanel(SceneContext& ctx) {
  SceneObject* panel = NeedPanel(ctx, "buildingCanvas");
  auto* canvas = panel->AddComponent<BuildingCanvas>();
  // Both lists grow once per entry, which keeps a building's picture and badge at the same index.
  for (const ContentView& b : ContentView::Section(ctx.content, "buildings").Array("buildings")) {
    canvas->building_sprite.push_back("model:" + b.String("model"));
    canvas->type_Sprite.push_back(b.String("badge"));
  }
  FieldWiring(ctx.scene, kUi).Wire(*canvas, {{panel}, {}});
}

}  // namespace

void AddBuildingObjects(SceneContext& ctx) {
  FillMarketPanel(ctx);
  FillBuildingPanel(ctx);
}
