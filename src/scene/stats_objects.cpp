// The rows of the stat-upgrade panel. The panel is authored in
// content/ui.json; its eight entries (two pages of four), their texts and
// the page arrows are made here from content/stats.json, named after the
// fields that hold them.
#include "scene/stats_objects.h"

#include <stdexcept>

#include "meta/stats_upgrade.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/rect_transform.h"
#include "platform/text.h"
#include "scene/content/content_view.h"
#include "scene/field_wiring.h"
#include "scene/scene_parts.h"
#include "scene/ui_elements.h"

namespace {

// Two pages of four rows make 8 entries; the content must supply exactly this many.
constexpr int kStats = StatsUpgrade::kPageSize * StatsUpgrade::kPageCount;

// Pass raycast as true for a surface that should take taps. The price chip and its gem pass false,
// so that a tap on them goes to the row's button. The image is returned so that a caller can still
// set its sprite.
Image* Fill(SceneObject* o, glm::vec4 color, bool raycast) {
  auto* img = o->AddComponent<Image>();
  img->color = color;
  img->raycastTarget = raycast;
  return img;
}

// Wraps an action on the component as a plain callback. It holds a Ref and looks the component up
// at each press, doing nothing when the Ref gives null.
std::function<void()> On(StatsUpgrade* stats, std::function<void(StatsUpgrade&)> action) {
  Ref<StatsUpgrade> ref(stats);
  return [ref, action] {
    if (StatsUpgrade* s = ref.Get()) action(*s);
  };
}

// The image is added with raycast on, which gives the button an area to be tapped.
Button* MakeButton(Scene& scene, SceneObject* parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                   glm::vec4 color, std::function<void()> onClick) {
  SceneObject* o = UiElement(scene, parent, name, pos, size);
  Fill(o, color, true);
  auto* b = o->AddComponent<Button>();
  b->AddListener(std::move(onClick));
  return b;
}

struct Box {
  glm::vec2 pos, size;
};
Box BoxOf(const ContentView& v) { return {v.Vec2("pos"), v.Vec2("size")}; }

// Makes one button per stat and hangs its texts and price chip under it, so they move and hide
// with the row. The number at the end of each name is the stat's index, which the wiring in
// AddStatsObjects relies on.
void BuildRows(SceneContext& ctx, SceneObject* panel, StatsUpgrade* stats, const ContentView& cfg) {
  Scene& scene = ctx.scene;
  std::vector<ContentView> entries = cfg.Array("stats");
  // The loop below indexes entries up to kStats, so a shorter list must stop here; a longer one is
  // refused as well.
  if (entries.size() != kStats)
    cfg.At("stats").Fail("needs " + std::to_string(kStats) + " stats (two pages of four), found " +
                         std::to_string(entries.size()));
  ContentView layout = cfg.At("layout");
  // Heights are given for one page and used again for the second, hence kPageSize values and not
  // kStats.
  std::vector<float> rowY = layout.FloatArray("rowY");
  if (rowY.size() != StatsUpgrade::kPageSize)
    layout.At("rowY").Fail("needs one height per row of a page (" + std::to_string(StatsUpgrade::kPageSize) + ")");
  glm::vec2 rowSize = layout.Vec2("rowSize");
  glm::vec4 rowColor = layout.Vec4("rowColor"), costColor = layout.Vec4("costColor");
  float font = layout.Float("fontSize", 1, 200);
  Box name = BoxOf(layout.At("nameBox")), value = BoxOf(layout.At("valueBox")), cost = BoxOf(layout.At("costBox"));
  Box gem = BoxOf(layout.At("gemIcon"));  // inside the price chip
  Box next = BoxOf(layout.At("nextBox"));
  glm::vec4 nextColor = layout.Vec4("nextColor");
  for (int i = 0; i < kStats; ++i) {
    std::string n = std::to_string(i);
    // Appended in loop order, so startCost[i] belongs to row i.
    stats->startCost.push_back(entries[i].Int("startCost", 1, 1000000));
    // Rows of both pages share the same places: stats 1 and 5 both use rowY[1]. Which page is
    // shown isn't decided here.
    glm::vec2 at(0, rowY[i % StatsUpgrade::kPageSize]);
    // The index i is copied into the action, so row 5 calls StatsUpgradeBtn(5) whatever page it is
    // on.
    Button* row = MakeButton(scene, panel, "upgradeBtns" + n, at, rowSize, rowColor,
                             On(stats, [i](StatsUpgrade& s) { s.StatsUpgradeBtn(i); }));
    SceneObject* o = row->gameObject();
    UiText(UiElement(scene, o, "statNames" + n, name.pos, name.size), entries[i].String("name"), font);
    UiText(UiElement(scene, o, "resTexts" + n, value.pos, value.size), "", font);
    UiText(UiElement(scene, o, "nextTexts" + n, next.pos, next.size), "", font)->color = nextColor;
    // The chip carries its background and its price text on one object, so the object named
    // costTexts also holds the gem icon as a child.
    SceneObject* chip = UiElement(scene, o, "costTexts" + n, cost.pos, cost.size);
    Fill(chip, costColor, false);
    UiText(chip, "", font);
    Fill(UiElement(scene, chip, "costGemIcon" + n, gem.pos, gem.size), glm::vec4(1), false)->sprite = "res_gem";
  }
}

// The arrows mirror each other about the panel's middle: an x of 300 puts the previous arrow at
// -300 and the next one at 300, at the same height.
void BuildPager(SceneContext& ctx, SceneObject* panel, StatsUpgrade* stats, const ContentView& layout) {
  ContentView pager = layout.At("pager");
  float y = pager.Float("y"), x = pager.Float("x");
  glm::vec2 size = pager.Vec2("size");
  glm::vec4 color = pager.Vec4("color");
  float font = layout.Float("fontSize", 1, 200);
  Button* prev = MakeButton(ctx.scene, panel, "prevStatsBtn", glm::vec2(-x, y), size, color,
                            On(stats, [](StatsUpgrade& s) { s.PrevBtn(); }));
  UiText(prev->gameObject(), "<", font);
  Button* next = MakeButton(ctx.scene, panel, "nextStatsBtn", glm::vec2(x, y), size, color,
                            On(stats, [](StatsUpgrade& s) { s.NextBtn(); }));
  UiText(next->gameObject(), ">", font);
}

}  // namespace

void AddStatsObjects(SceneContext& ctx) {
  // Tested first so that a missing section gives this message instead of the JSON library's own
  // exception from at().
  if (!ctx.content.contains("stats")) throw std::runtime_error("content/stats.json: missing");
  SceneObject* panel = ctx.Named("upgStatsPanel");
  if (!panel) throw std::runtime_error("content/ui.json: /mainGame: no UI element named \"upgStatsPanel\"");
  ContentView cfg(ctx.content.at("stats"), "content/stats.json");
  auto* stats = panel->AddComponent<StatsUpgrade>();
  // May be smaller than the number of rows, from 0 up to 8; all rows are built either way.
  stats->statsUpLength = cfg.Int("statsUpLength", 0, kStats);
  BuildRows(ctx, panel, stats, cfg);
  BuildPager(ctx, panel, stats, cfg.At("layout"));
  // Wiring finds objects by name, so it must come after the rows and arrows exist.
  FieldWiring(ctx.scene, "content/stats.json").Wire(*stats);
}
