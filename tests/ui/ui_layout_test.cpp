// The shipped UI layout on the screens people play on: portrait phones
// (short and tall, with notch insets), a tablet and a desktop window. Every
// element authored in content/ui.json stays on the screen and inside its
// panel, buttons are big enough for a thumb, labels and buttons do not
// cover each other, the run's panels leave the HUD and the bottom row free,
// and every text fits its box with the widest value it will show.
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/make_pre_type.h"
#include "board/offer_info.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/render/embedded_font.h"
#include "platform/render/font_atlas.h"
#include "platform/render/text_layout.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "scene/content/content_loader.h"
#include "scene/game_scenes.h"
#include "scene/content/scene_content.h"

namespace {

struct Element {
  std::string path;
  const SceneContent::UiNode* node;
  const SceneContent::UiNode* parent;  // nullptr at a root
};

void Collect(const SceneContent::UiNode& n, const std::string& prefix, const SceneContent::UiNode* parent,
             std::vector<Element>& out) {
  std::string path = prefix.empty() ? n.name : prefix + "/" + n.name;
  out.push_back({path, &n, parent});
  for (const auto& c : n.children) Collect(c, path, &n, out);
}

std::string ParentPath(const std::string& path) { return path.substr(0, path.rfind('/')); }

bool Inside(const Rect& inner, const Rect& outer) {
  const float slack = 0.5f;
  return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
         inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

float OverlapArea(const Rect& a, const Rect& b) {
  glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max, b.max);
  return hi.x > lo.x && hi.y > lo.y ? (hi.x - lo.x) * (hi.y - lo.y) : 0;
}

std::string Describe(const Rect& r) {
  return "[" + std::to_string(int(r.min.x)) + "," + std::to_string(int(r.min.y)) + " .. " +
         std::to_string(int(r.max.x)) + "," + std::to_string(int(r.max.y)) + "]";
}

struct ScreenShape {
  const char* what;
  int width, height;
  Screen::Insets insets;
};

// Device pixels of the screens the layout has to serve.
const ScreenShape kScreens[] = {
    {"phone 360x640 @3", 1080, 1920, {}},
    {"tall phone with notch", 1170, 2532, {0, 0, 141, 102}},
    {"tablet portrait", 1536, 2048, {}},
    {"desktop window", 1920, 1080, {}},
    {"landscape phone with side notch", 2532, 1170, {141, 141, 0, 63}},
};

class UiLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    Log::SetEcho(false);
    const char* src = std::getenv("TD_SOURCE_DIR");
    content = LoadContent(std::string(src ? src : ".") + "/content");
    sceneContent = SceneContent::Parse(content);
    for (const auto& root : sceneContent.mainGameUi) Collect(root, "", nullptr, elements);
    RegisterGameScenes(engine, content);
    engine.LoadSceneNow("MainGame");
    engine.Step();
  }
  void TearDown() override { Screen::Reset(); }

  SceneObject* Object(const std::string& path) {
    SceneObject* o = engine.GetScene().Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  Rect RectOf(const std::string& path) {
    SceneObject* o = Object(path);
    RectTransform* rt = o ? o->GetComponent<RectTransform>() : nullptr;
    return rt ? rt->CanvasRect() : Rect{};
  }
  // Elements whose rectangle is their own (a stretched one is its parent's).
  std::vector<const Element*> Placed() const {
    std::vector<const Element*> out;
    for (const Element& e : elements)
      if (!e.node->stretch) out.push_back(&e);
    return out;
  }

  Engine engine;
  nlohmann::json content;
  SceneContent sceneContent;
  std::vector<Element> elements;
};

TEST_F(UiLayoutTest, EveryElementStaysOnTheScreenAndInsideItsPanel) {
  for (const ScreenShape& s : kScreens) {
    Screen::SetSize(s.width, s.height);
    Screen::SetSafeArea(s.insets);
    Rect canvas{glm::vec2(0), Screen::CanvasSize()};
    for (const Element* e : Placed()) {
      Rect r = RectOf(e->path);
      EXPECT_TRUE(Inside(r, canvas)) << s.what << ": " << e->path << " " << Describe(r) << " leaves the safe area "
                                     << Describe(canvas);
      if (e->parent && !e->parent->stretch) {
        Rect p = RectOf(ParentPath(e->path));
        EXPECT_TRUE(Inside(r, p)) << s.what << ": " << e->path << " " << Describe(r) << " spills out of its panel "
                                  << Describe(p);
      }
    }
  }
}

TEST_F(UiLayoutTest, ButtonsAreBigEnoughForAThumb) {
  // 132 reference units are 44 CSS pixels on a 360 pixel wide phone.
  for (const Element& e : elements)
    if (e.node->type == "button") {
      EXPECT_GE(e.node->size.x, 132) << e.path;
      EXPECT_GE(e.node->size.y, 132) << e.path;
    }
}

// Cards (panels drawn with the "panel" sprite) open over what lies beside
// them; plain shapes are backdrops behind a label or an icon. Everything
// else (labels, buttons, icons, pictures, small groups) needs its own space.
bool IsCard(const SceneContent::UiNode& n) { return n.type == "panel" && n.sprite == "panel"; }
bool IsBackdrop(const SceneContent::UiNode& n) {
  static const std::set<std::string> shapes{"", "pill", "panel", "rounded", "button"};
  return n.type == "image" && shapes.count(n.sprite);
}

// Entries of one list (name + index) of which one starts hidden are pages
// of that list: they take turns in the same places (the shop's buttons).
bool PagesOfOneList(const SceneContent::UiNode& a, const SceneContent::UiNode& b) {
  auto stem = [](const std::string& n) { return n.substr(0, n.find_last_not_of("0123456789") + 1); };
  bool numbered = a.name.size() > stem(a.name).size() && b.name.size() > stem(b.name).size();
  return numbered && stem(a.name) == stem(b.name) && (!a.active || !b.active);
}

TEST_F(UiLayoutTest, NothingCoversSomethingShownBesideIt) {
  auto needsSpace = [](const Element& e) { return !IsCard(*e.node) && !IsBackdrop(*e.node); };
  auto readable = [](const Element& e) { return e.node->type == "button" || e.node->type == "text"; };
  for (const ScreenShape& s : kScreens) {
    Screen::SetSize(s.width, s.height);
    Screen::SetSafeArea(s.insets);
    std::map<std::string, std::vector<const Element*>> siblings;
    for (const Element* e : Placed())
      if (needsSpace(*e)) siblings[e->parent ? ParentPath(e->path) : ""].push_back(e);
    for (const auto& [parent, list] : siblings) {
      // The gain texts rise over their counters for a second by design.
      if (parent == "MainUI/resChangeCanvas") continue;
      for (size_t i = 0; i < list.size(); ++i) {
        for (size_t j = i + 1; j < list.size(); ++j) {
          if (PagesOfOneList(*list[i]->node, *list[j]->node)) continue;
          EXPECT_LE(OverlapArea(RectOf(list[i]->path), RectOf(list[j]->path)), 1.0f)
              << s.what << ": " << list[i]->path << " and " << list[j]->path << " overlap";
        }
      }
    }
    // The run's cards open over a live HUD: they must leave its counters and
    // the buttons that stay usable beside them uncovered.
    for (const Element* card : Placed()) {
      if (ParentPath(card->path) != "MainUI/mainCanvas" || !IsCard(*card->node)) continue;
      for (const Element* e : siblings["MainUI/mainCanvas"])
        if (readable(*e)) {
          EXPECT_LE(OverlapArea(RectOf(card->path), RectOf(e->path)), 1.0f)
              << s.what << ": " << card->path << " covers " << e->path;
        }
    }
  }
}

TEST_F(UiLayoutTest, EveryTextFitsItsBoxWithTheWidestValueItShows) {
  FontAtlas font;
  ASSERT_TRUE(font.Init(kEmbeddedFont, kEmbeddedFontSize));
  // Texts the game writes, with the widest values a run reaches.
  std::map<std::string, std::vector<std::string>> written{
      {"MainUI/mainCanvas/healthText", {"10/10", "15/15"}},
      {"MainUI/mainCanvas/goldText", {"12/25(+1)", "45/70(+12)"}},
      {"MainUI/mainCanvas/mineralText", {"24/30"}},
      {"MainUI/mainCanvas/gasText", {"24/30"}},
      {"MainUI/mainCanvas/supplyText", {"10/14"}},
      {"MainUI/mainCanvas/roundText", {"50"}},
      {"MainUI/mainCanvas/totalRoundText", {"/50"}},
      {"MainUI/mainCanvas/buildCanvas/buildCountText", {"(10)"}},
      {"MainUI/mainCanvas/capTags/goldLostText", {"-99 lost"}},
      {"MainUI/beforeStartCanvas/gemObj/gemText", {"99999"}},
      {"MainUI/beforeStartCanvas/lodChangePanel/playTimeText0", {"60 / 60"}},
      {"MainUI/pauseCanvas/waveTextNoti/curText", {"50"}},
      {"MainUI/pauseCanvas/waveTextNoti/bestText", {"50"}},
      {"MainUI/loadingBarCanvas/inProcessingText", {"In Processing..."}},
  };
  for (int i = 0; i < 9; ++i) written["MainUI/resChangeCanvas/resText" + std::to_string(i)] = {"+99"};
  for (const char* result : {"MainUI/clearCanvas/", "MainUI/failCanvas/"}) {
    std::string r = result;
    written[r + "gemText"] = {"999"};
    written[r + "killText"] = {"999Kill"};
    written[r + "buildText"] = {"40T/20B"};
    for (const char* res : {"goldText", "mineralText", "gasText"}) written[r + res] = {"x999"};
    written[r + "extraReward/extraValueText"] = {"999"};
    written[r + "curText"] = {"50"};
    written[r + "bestText"] = {"50"};
  }
  for (const char* level : {"MainUI/beforeStartCanvas/lodText", "MainUI/mainCanvas/inGameLodText"}) {
    written[level] = content["levels"]["s_lod"].get<std::vector<std::string>>();
    for (const auto& bonus : content["levels"]["s_bonus"]) written[level].push_back(bonus.get<std::string>());
  }
  std::vector<std::string>& tips = written["MainUI/pauseCanvas/waveTextNoti/tipText"];
  tips.push_back(sceneContent.firstTip);
  for (const std::string& t : sceneContent.tips) tips.push_back("Tip : " + t);

  auto check = [&](const std::string& path, const std::string& str, float fontSize, const glm::vec2& box) {
    auto lines = TextLayout::WrapLines(font, TextLayout::DecodeUtf8(str), fontSize, box.x);
    float widest = 0;
    for (const auto& line : lines) widest = std::max(widest, TextLayout::LineWidth(font, line, fontSize));
    float height = lines.size() * font.LineHeight() * fontSize / FontAtlas::kBakePixels;
    EXPECT_LE(widest, box.x + 0.5f) << path << ": \"" << str << "\" is " << widest << " wide in a box of " << box.x;
    EXPECT_LE(height, box.y + 0.5f) << path << ": \"" << str << "\" takes " << lines.size() << " lines, " << height
                                    << " high in a box of " << box.y;
  };
  for (const Element& e : elements) {
    SceneObject* o = Object(e.path);
    Text* text = o ? o->GetComponent<Text>() : nullptr;
    if (!text) continue;
    glm::vec2 box = o->GetComponent<RectTransform>()->CanvasRect().Size();
    auto it = written.find(e.path);
    if (it != written.end()) {
      for (const std::string& str : it->second) check(e.path, str, text->fontSize, box);
      written.erase(it);
    } else {
      check(e.path, text->text, text->fontSize, box);
    }
  }
  for (const auto& [path, values] : written) ADD_FAILURE() << path << " is not an authored text";
}

// The offer card's texts are written per offer: every offer of the full
// catalogue, every set bought, fits the card.
TEST_F(UiLayoutTest, EveryOffersCardFitsItsTexts) {
  FontAtlas font;
  ASSERT_TRUE(font.Init(kEmbeddedFont, kEmbeddedFontSize));
  SceneObject* cardObj = Object("MainUI/mainCanvas/offerInfoCard");
  OfferInfo* card = cardObj ? cardObj->GetComponent<OfferInfo>() : nullptr;
  ASSERT_TRUE(card && MakePreType::Inst);
  for (int set = 0; set < MakePreType::Inst->allTypeLength; ++set)
    if (set >= MakePreType::Inst->baseProvideCount) MakePreType::Inst->BuyNewTurretOrBuilding(set);
  ASSERT_GT(MakePreType::Inst->typeListNames.size(), 100u);
  for (size_t entry = 0; entry < MakePreType::Inst->typeListNames.size(); ++entry) {
    card->ShowOffer(static_cast<int>(entry), "");
    for (const Ref<Text>& t : {card->offerInfoName, card->offerInfoText, card->offerInfoCost}) {
      glm::vec2 box = t->gameObject()->GetComponent<RectTransform>()->CanvasRect().Size();
      auto lines = TextLayout::WrapLines(font, TextLayout::DecodeUtf8(t->text), t->fontSize, box.x);
      float height = lines.size() * font.LineHeight() * t->fontSize / FontAtlas::kBakePixels;
      EXPECT_LE(height, box.y + 0.5f) << MakePreType::Inst->typeListNames[entry] << ": \"" << t->text << "\" takes "
                                      << lines.size() << " lines in " << t->gameObject()->name;
    }
  }
}

}  // namespace
