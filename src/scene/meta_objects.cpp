// The title's load screen, options and guide. The panels themselves are
// authored in content/ui.json; their rows, bars, pages and buttons are made
// here from content/meta.json, named after the fields that hold them.
#include "scene/meta_objects.h"

#include <algorithm>
#include <stdexcept>

#include "meta/first_run_guide.h"
#include "meta/guide_panel.h"
#include "meta/new_load_canvas.h"
#include "meta/option_panel.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/rect_transform.h"
#include "platform/text.h"
#include "presentation/cam_move.h"
#include "scene/content/content_fill.h"
#include "scene/content/content_view.h"
#include "scene/field_wiring.h"
#include "scene/scene_parts.h"
#include "scene/ui_elements.h"

namespace {

// Adds the image and returns it, so a caller can go on to set its sprite or switch off its raycast
// target.
Image* Panel(SceneObject* o, glm::vec4 color) {
  auto* img = o->AddComponent<Image>();
  img->color = color;
  return img;
}

// Builds a complete button in one call: element, coloured background, optional label and listener.
// An empty label creates no text at all, which the load rows use because they add their own texts.
Button* MakeButton(Scene& scene, SceneObject* parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                   glm::vec4 color, const std::string& label, float fontSize, std::function<void()> onClick) {
  SceneObject* o = UiElement(scene, parent, name, pos, size);
  Panel(o, color);
  if (!label.empty()) UiText(o, label, fontSize);
  auto* b = o->AddComponent<Button>();
  b->AddListener(std::move(onClick));
  return b;
}

// Finds an element authored in ui.json. The error names that file and not meta.json, since that is
// where the element has to be added.
SceneObject* NeedPanel(const SceneContext& ctx, const std::string& name) {
  SceneObject* o = ctx.Named(name);
  if (!o) throw std::runtime_error("content/ui.json: /mainGame: no UI element named \"" + name + "\"");
  return o;
}

FieldWiring Wiring(const SceneContext& ctx) { return FieldWiring(ctx.scene, "content/meta.json"); }

// Wraps a call on a component as a click listener that does nothing once the component is gone.
// Callers must write T out, as in On<GuidePanel>, because the compiler cannot deduce it from a
// lambda passed as a std::function.
template <class T>
std::function<void()> On(T* component, std::function<void(T&)> action) {
  Ref<T> ref(component);
  return [ref, action] {
    if (T* c = ref.Get()) action(*c);
  };
}

void BuildLoadScreen(SceneContext& ctx, const ContentView& cfg) {
  Scene& scene = ctx.scene;
  SceneObject* panel = NeedPanel(ctx, "newLoadCanvas");
  auto* canvas = panel->AddComponent<NewLoadCanvas>();
  // The level names; the rest of levels.json is GameManager's.
  ContentFill::Apply(*canvas, ContentView::Section(ctx.content, "levels"), {"gameManager", "finalWaveNum"});
  // Row i is placed at rowTop + rowStep * i, so a list running downwards needs a negative step:
  // 400 and -150 put row 2 at 100.
  float top = cfg.Float("rowTop"), step = cfg.Float("rowStep"), font = cfg.Float("fontSize", 1, 200);
  glm::vec2 rowSize = cfg.Vec2("rowSize");
  glm::vec4 rowColor = cfg.Vec4("rowColor");
  ContentView columns = cfg.At("columns");
  // Each name is both a key under "columns" and, with the row number appended, the name of an
  // element, so "hpTexts" in row 3 becomes "hpTexts3". The names must match what the wiring of
  // NewLoadCanvas looks for.
  const char* names[] = {"roundTexts", "lodTexts", "hpTexts", "goldTexts", "mineralTexts", "gasTexts"};
  // There are five rows, and each button passes its own index, 0 to 4, to LoadBtn.
  for (int i = 0; i < 5; ++i) {
    std::string n = std::to_string(i);
    Button* row = MakeButton(scene, panel, "loadBtns" + n, glm::vec2(0, top + step * i), rowSize, rowColor, "",
                             font, On<NewLoadCanvas>(canvas, [i](NewLoadCanvas& c) { c.LoadBtn(i); }));
    for (size_t k = 0; k < std::size(names); ++k) {
      ContentView col = columns.At(names[k]);
      glm::vec2 pos = col.Vec2("pos"), size = col.Vec2("size");
      // A short caption in front of a resource value says which one it is;
      // the value follows it, both as large as the row's other texts.
      if (col.Has("label")) {
        // The caption takes the left 76 units of the column and the value keeps the rest. With a
        // centre of 100 and a width of 276 the column runs from -38 to 238: the caption is centred
        // at 0, the value at 138 with a width of 200, and the right edge stays at 238.
        const float caption = 76;
        glm::vec2 left = pos - glm::vec2(size.x * 0.5f, 0);
        UiText(UiElement(scene, row->gameObject(), std::string(names[k]) + "Label" + n,
                         left + glm::vec2(caption * 0.5f, 0), glm::vec2(caption, size.y)),
               col.String("label"), font);
        pos.x += caption * 0.5f;
        size.x -= caption;
      }
      Text* value = UiText(UiElement(scene, row->gameObject(), names[k] + n, pos, size), "", font);
      if (col.Has("label")) value->alignment = TextAlign::Left;
    }
  }
  // Comes last, because the wiring finds the rows and texts by name and they must exist by then.
  Wiring(ctx).Wire(*canvas);
}

void BuildOptions(SceneContext& ctx, const ContentView& cfg) {
  Scene& scene = ctx.scene;
  SceneObject* panel = NeedPanel(ctx, "optionPanel");
  auto* options = panel->AddComponent<OptionPanel>();
  // Looked up once while building, so the camera mover has to be in the scene before this function
  // runs.
  options->camMove = scene.FindObjectOfType<CamMove>(true);
  // The listed keys describe the layout and are read further down; the remaining ones are the
  // panel's own fields.
  ContentFill::Apply(*options, cfg, {"rows", "barSize", "buttonSize", "barColor", "buttonColor", "fontSize"});
  // The results are dropped on purpose: the values were filled in above, and these calls are made
  // for the checks that come with reading them.
  for (const char* limit : {"minMoveSpeed", "maxMoveSpeed", "minZoomSpeed", "maxZoomSpeed"}) cfg.Float(limit);
  // The lower bound keeps a change step from being zero or negative.
  cfg.Float("moveSpeedChangeValue", 0.001f, 1000);
  cfg.Float("zoomSpeedChangeValue", 0.001f, 1000);
  // Equal limits are refused as well, since they leave no range to adjust.
  if (options->maxMoveSpeed <= options->minMoveSpeed || options->maxZoomSpeed <= options->minZoomSpeed)
    throw std::runtime_error("content/meta.json: /optionPanel: every maximum speed must be above its minimum");
  float font = cfg.Float("fontSize", 1, 200);
  glm::vec2 bar = cfg.Vec2("barSize"), button = cfg.Vec2("buttonSize");
  glm::vec4 barColor = cfg.Vec4("barColor"), buttonColor = cfg.Vec4("buttonColor");
  std::vector<ContentView> rows = cfg.Array("rows");
  // The rows are told apart by position alone: the first drives the move speed, the second the
  // zoom speed. Swapping them in the content would attach the buttons to the wrong setting.
  if (rows.size() != 2) throw std::runtime_error("content/meta.json: /optionPanel/rows: needs the move row and the zoom row");
  for (size_t r = 0; r < rows.size(); ++r) {
    bool move = r == 0;
    const ContentView& row = rows[r];
    float y = row.Float("y");
    UiText(UiElement(scene, panel, row.String("bar") + "Label", glm::vec2(0, y + 90), glm::vec2(800, 70)),
           row.String("label"), font);
    SceneObject* back = UiElement(scene, panel, row.String("bar") + "Back", glm::vec2(0, y), bar);
    Panel(back, glm::vec4(0, 0, 0, 0.5f))->raycastTarget = false;
    // The fill is a child of the dark back, centred on it and equally large, so it covers the back
    // completely until its extent is changed. It carries the plain name from the content, which
    // the wiring needs, while the back and the label get a suffix.
    SceneObject* fill = UiElement(scene, back, row.String("bar"), glm::vec2(0), bar);
    Panel(fill, barColor)->raycastTarget = false;
    // Distance from the bar's centre to a button's centre, leaving a gap of 20. A bar of 600 and a
    // button of 100 give 300 + 50 + 20 = 370, so the button starts at 320, just past the bar's end
    // at 300.
    float side = bar.x * 0.5f + button.x * 0.5f + 20;
    MakeButton(scene, panel, row.String("minus"), glm::vec2(-side, y), button, buttonColor, "-", font,
               On<OptionPanel>(options, [move](OptionPanel& o) { move ? o.MoveSpeedPlus(false) : o.ZoomSpeedPlus(false); }));
    MakeButton(scene, panel, row.String("plus"), glm::vec2(side, y), button, buttonColor, "+", font,
               On<OptionPanel>(options, [move](OptionPanel& o) { move ? o.MoveSpeedPlus(true) : o.ZoomSpeedPlus(true); }));
  }
  // The vibration switch: a button whose label says the state (content/ui.json).
  auto* haptics = NeedPanel(ctx, "hapticsActiveBtn")->GetComponent<Button>();
  // This button is authored in the layout, so unlike the ones made here its component has to be
  // checked before use.
  if (!haptics) throw std::runtime_error("content/ui.json: /mainGame: \"hapticsActiveBtn\" must be a button");
  haptics->AddListener(On<OptionPanel>(options, [](OptionPanel& o) { o.HapticsActiveBtn(); }));
  // The bars are named after the fields they fill (content/meta.json /optionPanel/rows).
  Wiring(ctx).Wire(*options);
}

// A page's pictures: the game's own models and icons of what its text
// explains, up to `perRow` in a row from the top of the page, each with an
// optional caption beneath it; the text fills the page below them.
void BuildGuidePictures(Scene& scene, SceneObject* page, const std::string& n, const ContentView& cfg,
                        const ContentView& pageCfg, float font) {
  // Pictures are optional, and a page without them needs none of the picture settings read below.
  if (!pageCfg.Has("pictures")) return;
  std::vector<ContentView> pictures = pageCfg.Array("pictures");
  int perRow = cfg.Int("picturesPerRow", 1, 8);
  float size = cfg.Float("pictureSize", 10, 800), step = cfg.Float("pictureStep", 10, 800);
  float top = cfg.Float("pictureTop"), rowStep = cfg.Float("pictureRowStep", 10, 800);
  // With four to a row, eight pictures are accepted and a ninth is reported.
  if (pictures.size() > static_cast<size_t>(perRow) * 2)
    pageCfg.Fail("pictures: at most two rows of " + std::to_string(perRow));
  for (size_t k = 0; k < pictures.size(); ++k) {
    int row = static_cast<int>(k) / perRow, col = static_cast<int>(k) % perRow;
    // The last row may be shorter and is centred on its own count. With 6 pictures, 4 to a row and
    // a step of 200, the second row holds 2, placed at x = -100 and 100.
    int inRow = std::min(perRow, static_cast<int>(pictures.size()) - row * perRow);
    // pictureTop is the upper edge of the first row, so half the picture size is subtracted to
    // reach the centre.
    glm::vec2 at((static_cast<float>(col) - (inRow - 1) * 0.5f) * step, top - size * 0.5f - rowStep * row);
    std::string id = n + "_" + std::to_string(k);
    SceneObject* pic = UiElement(scene, page, "guidePicture" + id, at, glm::vec2(size));
    Image* img = Panel(pic, glm::vec4(1));
    img->sprite = pictures[k].String("sprite");
    img->raycastTarget = false;
    std::string caption = pictures[k].StringOr("caption", "");
    // The caption box is 1.4 font sizes high and its centre lies 0.7 below the picture, so its top
    // meets the picture's lower edge. It is one step wide, so captions of neighbouring pictures do
    // not overlap.
    if (!caption.empty())
      UiText(UiElement(scene, page, "guideCaption" + id, at - glm::vec2(0, size * 0.5f + font * 0.7f),
                       glm::vec2(step, font * 1.4f)),
             caption, font);
  }
}

void BuildGuide(SceneContext& ctx, const ContentView& cfg) {
  Scene& scene = ctx.scene;
  SceneObject* panel = NeedPanel(ctx, "guidePanel");
  auto* guide = panel->AddComponent<GuidePanel>();
  float font = cfg.Float("fontSize", 1, 200);
  glm::vec2 size = cfg.Vec2("pageSize");
  glm::vec2 textPos = cfg.Vec2("textPos"), textSize = cfg.Vec2("textSize");
  std::vector<ContentView> pages = cfg.Array("pages");
  // The pager below starts at page 1, which needs a page to exist.
  if (pages.empty()) throw std::runtime_error("content/meta.json: /guidePanel/pages: needs at least one page");
  for (size_t i = 0; i < pages.size(); ++i) {
    std::string n = std::to_string(i);
    // All pages lie at the same place on top of one another, so only one may be active at a time.
    SceneObject* page = UiElement(scene, panel, "guideImgs" + n, glm::vec2(0, cfg.Float("pageY")), size);
    Panel(page, pages[i].Vec4("color"))->sprite = "panel";
    BuildGuidePictures(scene, page, n, cfg, pages[i], font);
    UiText(UiElement(scene, page, "guideText" + n, textPos, textSize), pages[i].String("text"), font);
    // Every page starts hidden, and showing one is left to GuidePanel.
    page->SetActive(false);
  }
  float y = cfg.Float("pagerY");
  glm::vec2 arrow = cfg.Vec2("arrowSize");
  glm::vec4 color = cfg.Vec4("buttonColor");
  UiText(UiElement(scene, panel, "curImgText", glm::vec2(-50, y), glm::vec2(100, 80)), "1", font);
  // Starts empty, as the number of pages is not written here.
  UiText(UiElement(scene, panel, "totalImgText", glm::vec2(50, y), glm::vec2(120, 80)), "", font);
  MakeButton(scene, panel, "prevPageBtn", glm::vec2(-260, y), arrow, color, "<", font,
             On<GuidePanel>(guide, [](GuidePanel& g) { g.PrevPageBtn(); }));
  MakeButton(scene, panel, "nextPageBtn", glm::vec2(260, y), arrow, color, ">", font,
             On<GuidePanel>(guide, [](GuidePanel& g) { g.NextPageBtn(); }));
  // Finds the pages and both pager texts by name, so it has to follow their creation.
  Wiring(ctx).Wire(*guide);
}

// The coach marks of the guided first run (content/ui.json "FirstRunGuide")
// with their hints (content/texts.json /firstRunGuide), and the buttons of the
// options and guide panels that ask for it again.
void BuildFirstRunGuide(SceneContext& ctx) {
  SceneObject* root = NeedPanel(ctx, "FirstRunGuide");
  auto* guide = root->AddComponent<FirstRunGuide>();
  ContentFill::Apply(*guide, ContentView::Section(ctx.content, "texts").At("firstRunGuide"));
  // Hints and steps are matched by count, so adding a step to FirstRunGuide also requires another
  // hint in the texts.
  if (guide->hints.size() != FirstRunGuide::kSteps)
    throw std::runtime_error("content/texts.json: /firstRunGuide/hints: needs one hint per step (" +
                             std::to_string(FirstRunGuide::kSteps) + ")");
  // The marks only point: every tap but Skip's reaches what lies below.
  for (const char* mark : {"guideHighlight", "guideHintText"})
    if (Image* img = NeedPanel(ctx, mark)->GetComponent<Image>()) img->raycastTarget = false;
  // Uses the ui.json path instead of the helper above, because these marks are authored in the
  // layout and not made from meta.json.
  FieldWiring(ctx.scene, "content/ui.json: /mainGame").Wire(*guide);
  // The panels a player may open beside the hint (the pause panel over all
  // of it): it keeps clear of them.
  for (const char* card : {"offerInfoCard", "enemyCanvas", "upgradeCanvas", "turretCanvas", "buildingCanvas",
                           "blackMarketCanvas", "pauseCanvas"})
    if (SceneObject* o = ctx.Named(card)) guide->cards.push_back(o);
  // Attaches an action to an authored button and stops the build if the element is missing or has
  // no Button. Both replay buttons lead to the same guide component.
  auto bind = [&](const char* name, std::function<void(FirstRunGuide&)> action) {
    auto* b = NeedPanel(ctx, name)->GetComponent<Button>();
    if (!b) throw std::runtime_error(std::string("content/ui.json: /mainGame: \"") + name + "\" must be a button");
    b->AddListener(On<FirstRunGuide>(guide, std::move(action)));
  };
  bind("guideSkipBtn", [](FirstRunGuide& g) { g.SkipBtn(); });
  bind("optionReplayGuideBtn", [](FirstRunGuide& g) { g.ReplayBtn(); });
  bind("guideReplayGuideBtn", [](FirstRunGuide& g) { g.ReplayBtn(); });
}

}  // namespace

// Needs the authored UI to be in the name table already, since each builder starts by looking up
// its panel there.
void AddMetaObjects(SceneContext& ctx) {
  // Checked first so that a missing document is reported by file name, where at() would throw the
  // JSON library's own error.
  if (!ctx.content.contains("meta")) throw std::runtime_error("content/meta.json: missing");
  ContentView meta(ctx.content.at("meta"), "content/meta.json");
  BuildLoadScreen(ctx, meta.At("newLoadCanvas"));
  BuildOptions(ctx, meta.At("optionPanel"));
  BuildGuide(ctx, meta.At("guidePanel"));
  BuildFirstRunGuide(ctx);
}
