// The achievement rows of the title's achievements panel. The panel, its
// title and close button are authored in content/ui.json; the rows are made
// here from content/achievements.json, named after the fields that hold them.
#include "scene/achievements_objects.h"

#include <stdexcept>

#include "meta/achievements_panel.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/rect_transform.h"
#include "platform/text.h"
#include "scene/content/content_fill.h"
#include "scene/content/content_view.h"
#include "scene/field_wiring.h"
#include "scene/scene_parts.h"

namespace {

// Where an element sits in its parent, how large it is, and the font size for any text on it.
struct Cell {
  glm::vec2 pos, size;
  float fontSize;
};

// Reads one layout entry. An entry without its own fontSize takes the panel's size passed in, so
// the content needs to name just the exceptions.
Cell CellOf(const ContentView& layout, const std::string& key, float fontSize) {
  ContentView c = layout.At(key);
  return {c.Vec2("pos"), c.Vec2("size"), c.Has("fontSize") ? c.Float("fontSize", 1, 200) : fontSize};
}

SceneObject* Element(Scene& scene, SceneObject* parent, const std::string& name, const Cell& cell) {
  SceneObject* o = scene.CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchoredPosition = cell.pos;
  rt->sizeDelta = cell.size;
  return o;
}

Text* TextIn(SceneObject* o, const std::string& s, float fontSize) {
  auto* t = o->AddComponent<Text>();
  t->text = s;
  t->fontSize = fontSize;
  return t;
}

// Stops on content that would build wrong rows. It runs after the panel has its values, because
// both checks compare against them, and it points the error at the entry concerned.
void CheckContent(const ContentView& section, const ContentView& layout, const AchievementsPanel& panel) {
  ContentView rewards = section.At("achiveRewards");
  for (int i = 0; i < static_cast<int>(panel.achiveRewards.size()); ++i)
    if (panel.achiveRewards[i] < 0) rewards.Item(i).Fail("a reward cannot be negative");
  // BuildRow receives names[i] for every achievement, so a shorter list would be read past its
  // end.
  if (static_cast<int>(layout.At("names").Size()) != panel.GetAVLength())
    layout.At("names").Fail("needs one name per achievement (" + std::to_string(panel.GetAVLength()) + ")");
}

void BuildRow(Scene& scene, SceneObject* parent, AchievementsPanel* panel, int i, const std::string& name,
              const ContentView& layout, float font) {
  std::string n = std::to_string(i);
  // Rows are spaced evenly from the top one. With a rowTop of 100 and a rowStep of -40, row 2 sits
  // at 100 - 80 = 20.
  Cell rowCell{glm::vec2(0, layout.Float("rowTop") + layout.Float("rowStep") * i), layout.Vec2("rowSize"), font};
  SceneObject* row = Element(scene, parent, "achieveRows" + n, rowCell);
  row->AddComponent<Image>()->color = layout.Vec4("rowColor");

  TextIn(Element(scene, row, "nameTexts" + n, CellOf(layout, "nameText", font)), name, font);
  Cell rate = CellOf(layout, "rateText", font);
  // The progress text is left blank here, since this code has no progress to show yet.
  TextIn(Element(scene, row, "rateTexts" + n, rate), "", rate.fontSize);

  ContentView rewardCfg = layout.At("rewardText");
  Cell reward = CellOf(layout, "rewardText", font);
  TextIn(Element(scene, row, "rewardTexts" + n, reward),
         rewardCfg.StringOr("prefix", "") + std::to_string(panel->achiveRewards[i]) + rewardCfg.StringOr("suffix", ""),
         reward.fontSize);

  ContentView btnCfg = layout.At("getBtn");
  Cell btnCell = CellOf(layout, "getBtn", font);
  SceneObject* btnObj = Element(scene, row, "getBtns" + n, btnCell);
  btnObj->AddComponent<Image>()->color = btnCfg.Vec4("color");
  TextIn(btnObj, btnCfg.String("label"), btnCell.fontSize);
  auto* btn = btnObj->AddComponent<Button>();
  // Usable only once the panel is shown with the target reached.
  btn->interactable = false;
  // The listener holds a reference that it checks on each click, so a click after the panel has
  // gone does nothing. The row number is copied into it.
  Ref<AchievementsPanel> ref(panel);
  btn->AddListener([ref, i] {
    if (AchievementsPanel* p = ref.Get()) p->GetBtn(i);
  });
}

}  // namespace

// Needs the authored panel to be in the scene already, and throws if it is not. The order is fill,
// check, build, wire, and each step relies on the one before.
void AddAchievementObjects(SceneContext& ctx) {
  SceneObject* panelObj = ctx.Named("achievementsPanel");
  if (!panelObj) throw std::runtime_error("content/ui.json: /mainGame: no UI element named \"achievementsPanel\"");
  ContentView section = ContentView::Section(ctx.content, "achievements");
  auto* panel = panelObj->GetComponent<AchievementsPanel>();
  // A panel component that is already there keeps its values; the content is filled in only when
  // the component is made here.
  if (!panel) {
    panel = panelObj->AddComponent<AchievementsPanel>();
    // The "panel" entry is layout for the rows, read separately below, and not a value of the
    // component.
    ContentFill::Apply(*panel, section, {"panel"});
  }
  ContentView layout = section.At("panel");
  CheckContent(section, layout, *panel);
  float font = layout.Float("fontSize", 1, 200);
  std::vector<std::string> names = layout.StringArray("names");
  for (int i = 0; i < panel->GetAVLength(); ++i) BuildRow(ctx.scene, panelObj, panel, i, names[i], layout, font);
  // Wiring finds the row objects by the names BuildRow gave them, such as "getBtns0", so it has to
  // wait until every row exists. Renaming an object there breaks its link to the field.
  FieldWiring(ctx.scene, "content/achievements.json: /panel").Wire(*panel);
}
