// Every screen the player can open, on a 360 CSS px wide phone (pixel ratio
// 3, short and tall), opened as the game opens it: no text shown under 12
// CSS px and no touch target under 44 CSS px either way, and the guided
// first run's hint and Skip button never lie over the panel the player has
// open beside them.
//
// The canvas is the 1080 x 1920 reference scaled to fit the safe area, so on
// a 360 px wide portrait phone one reference unit is a third of a CSS px: 12
// CSS px are 36 units of font size, 44 CSS px are 132 units of a control.
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/build_manager.h"
#include "core/game_manager.h"
#include "meta/first_run_guide.h"
#include "meta/guide_panel.h"
#include "meta/shop.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/ui_raycaster.h"
#include "scene/content/content_loader.h"
#include "scene/game_scenes.h"

namespace {

constexpr float kLeastTextCss = 12;
constexpr float kLeastTargetCss = 44;

struct Phone {
  const char* what;
  int cssWidth, cssHeight;
  float pixelRatio;
};
const Phone kPhones[] = {{"360x640", 360, 640, 3}, {"360x780", 360, 780, 3}};

std::string Describe(const Rect& r) {
  return "[" + std::to_string(int(r.min.x)) + "," + std::to_string(int(r.min.y)) + " .. " +
         std::to_string(int(r.max.x)) + "," + std::to_string(int(r.max.y)) + "]";
}

float OverlapArea(const Rect& a, const Rect& b) {
  glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max, b.max);
  return hi.x > lo.x && hi.y > lo.y ? (hi.x - lo.x) * (hi.y - lo.y) : 0;
}

bool Within(const SceneObject* o, const SceneObject* root) {
  for (; o; o = o->transform.Parent())
    if (o == root) return true;
  return false;
}

bool ShowsText(const SceneObject& o) {
  const Text* t = o.GetComponent<Text>();
  return t && t->enabled() && t->color.a > 0.01f && t->text.find_first_not_of(" \n") != std::string::npos;
}

// The shipped game on one phone, booted to its title.
class PhoneGame {
 public:
  explicit PhoneGame(const Phone& phone, const nlohmann::json& content) : phone_(phone) {
    Log::Clear();
    Log::SetEcho(false);
    Screen::SetSize(static_cast<int>(phone.cssWidth * phone.pixelRatio),
                    static_cast<int>(phone.cssHeight * phone.pixelRatio));
    RegisterGameScenes(engine, content);
    engine.LoadSceneNow("MainGame");
    engine.Step();
  }
  ~PhoneGame() { Screen::Reset(); }

  GameManager& GM() { return *GameManager::Inst.Get(); }
  BuildManager& BM() { return *BuildManager::Inst.Get(); }
  SceneObject* Find(const std::string& path) {
    SceneObject* o = engine.GetScene().Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  template <class T>
  T& Get(const std::string& path) {
    SceneObject* o = Find(path);
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (!c) throw std::runtime_error(path + " has no " + T::kTypeName);
    return *c;
  }
  void Tap(const std::string& path) { Get<Button>(path).Click(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  void RealSeconds(double s) {
    double end = engine.GetTime().realTime + s;
    while (engine.GetTime().realTime < end) engine.Step();
  }
  void StartRun() {
    GM().GameStartBtn();
    Frames(2);
  }

  // Every save slot holds a run with the widest values a row shows, and the
  // title comes back as after a run.
  void SaveSlotsAndReload() {
    KeyValueStore& store = engine.Store();
    for (int slot = 0; slot < 5; ++slot) {
      std::string n = std::to_string(slot);
      store.SetInt("HaveSaveFile" + n, 1);
      for (const char* key : {"CW", "HP", "Gold", "Mineral", "Gas"}) store.SetInt(key + n, 999);
      store.SetInt("LOD" + n, slot % 3);
      store.SetInt("Special" + n, slot == 4 ? 1 : 0);
      store.SetInt("FileNum" + n, slot + 1);
    }
    engine.LoadSceneNow("MainGame");
    engine.Step();
  }

  // The laid-out elements the renderer draws, bottom first.
  std::vector<SceneObject*> Drawn() {
    std::vector<SceneObject*> drawn;
    for (Canvas* c : Canvas::InDrawOrder(engine.GetScene()))
      for (SceneObject* e : c->ElementsInDrawOrder())
        if (e->GetComponent<RectTransform>()) drawn.push_back(e);
    return drawn;
  }

  float Css(float units) const { return units * Screen::Scale() / phone_.pixelRatio; }

  // What a thumb reaches of a button: the union of the shown raycast targets
  // that lead to it (its own face, or the labels and icons on it).
  std::optional<Rect> HitArea(const Button& button, const std::vector<SceneObject*>& drawn) const {
    std::optional<Rect> area;
    for (SceneObject* e : drawn) {
      if (!UiRaycaster::IsTarget(*e) || e->GetComponentInParent<Button>() != &button) continue;
      Rect r = e->GetComponent<RectTransform>()->CanvasRect();
      area = area ? Rect{glm::min(area->min, r.min), glm::max(area->max, r.max)} : r;
    }
    return area;
  }

  // Every shown text under 12 CSS px and every shown touch target under 44
  // CSS px, one line each.
  std::vector<std::string> SmallThings() {
    std::vector<std::string> out;
    std::vector<SceneObject*> drawn = Drawn();
    for (SceneObject* e : drawn) {
      if (ShowsText(*e)) {
        const Text& t = *e->GetComponent<Text>();
        if (Css(t.fontSize) < kLeastTextCss - 0.01f)
          out.push_back(e->Path() + " \"" + t.text + "\": text " + std::to_string(Css(t.fontSize)) + " CSS px");
      }
      const Button* b = e->GetComponent<Button>();
      if (!b || !b->enabled()) continue;
      std::optional<Rect> area = HitArea(*b, drawn);
      if (!area) continue;  // drawn but never hit: not a target
      glm::vec2 css(Css(area->Size().x), Css(area->Size().y));
      if (css.x < kLeastTargetCss - 0.01f || css.y < kLeastTargetCss - 0.01f)
        out.push_back(e->Path() + ": target " + std::to_string(css.x) + " x " + std::to_string(css.y) + " CSS px");
    }
    return out;
  }

  // Shown texts and touch targets outside `root` that an element of `root`
  // (other than `except`) lies over.
  std::vector<std::string> CoveredBy(const SceneObject* root, const std::vector<std::string>& except) {
    std::vector<std::string> out;
    std::vector<SceneObject*> drawn = Drawn();
    for (SceneObject* top : drawn) {
      if (!Within(top, root) || top == root) continue;
      bool skipped = false;
      for (const std::string& name : except) skipped |= top->name == name;
      // A label on a button is part of the button's own rectangle.
      if (skipped || top->GetComponentInParent<Button>() != top->GetComponent<Button>()) continue;
      Rect over = top->GetComponent<RectTransform>()->CanvasRect();
      for (SceneObject* below : drawn) {
        if (Within(below, root) || !(ShowsText(*below) || below->GetComponent<Button>())) continue;
        Rect r = below->GetComponent<RectTransform>()->CanvasRect();
        if (OverlapArea(over, r) > 1)
          out.push_back(top->name + " " + Describe(over) + " lies over " + below->Path() + " " + Describe(r));
      }
    }
    return out;
  }

  Engine engine;

 private:
  Phone phone_;
};

// One way into a panel: opens it as the game does and calls `check` at every
// state worth a look (a page, a variant of its rows).
struct Opening {
  const char* panel;
  std::function<void(PhoneGame&, const std::function<void(const std::string&)>&)> open;
};

using Check = std::function<void(const std::string&)>;

const Opening kOpenings[] = {
    {"title",
     [](PhoneGame& g, const Check& check) {
       check("first launch");
       // A reward ready to claim and a saved run: the title's notice and Continue.
       // The counters go to the store as the scene ends, as after a run.
       for (int& counter : g.GM().achievementValues) counter = 5000;
       g.SaveSlotsAndReload();
       EXPECT_TRUE(g.Find("missionCheckText")->ActiveInHierarchy());
       check("reward ready, a run saved");
       g.GM().AchievementsBtn();
       check("achievements to claim");
     }},
    {"level panel",
     [](PhoneGame& g, const Check& check) {
       g.GM().LodPanelActiveBtn();
       check("");
     }},
    {"options",
     [](PhoneGame& g, const Check& check) {
       g.GM().OptionBtn();
       check("");
     }},
    {"guide",
     [](PhoneGame& g, const Check& check) {
       g.GM().GuideBtn();
       GuidePanel& guide = g.Get<GuidePanel>("guidePanel");
       for (size_t page = 0; page < guide.guideImgs.size(); ++page) {
         check("page " + std::to_string(page + 1));
         guide.NextPageBtn();
       }
     }},
    {"achievements",
     [](PhoneGame& g, const Check& check) {
       g.GM().AchievementsBtn();
       check("");
     }},
    {"shop",
     [](PhoneGame& g, const Check& check) {
       g.GM().ShopBtn();
       Shop& shop = g.Get<Shop>("shopPanel");
       size_t perPage = shop.costTexts.size();
       for (size_t page = 0; page * perPage < shop.shopBtns.size(); ++page) {
         check("page " + std::to_string(page + 1));
         shop.ShopRightBtn();
       }
     }},
    {"shop confirm",
     [](PhoneGame& g, const Check& check) {
       g.engine.Store().SetInt("GEM", 99999);
       g.GM().ShopBtn();
       g.Tap("shopBtns0");
       check("asking");
       g.Tap("buyBtn");
       check("bought");
     }},
    {"stat upgrades",
     [](PhoneGame& g, const Check& check) {
       g.GM().UpgStatsBtn();
       check("");
     }},
    {"load screen",
     [](PhoneGame& g, const Check& check) {
       g.GM().NewLoadCanvasActive();
       check("no saves");
       g.SaveSlotsAndReload();
       g.GM().NewLoadCanvasActive();
       check("every slot saved");
     }},
    {"run HUD", [](PhoneGame& g, const Check& check) {
       g.StartRun();
       check("");
       g.GM().CYRActive();
       check("not-enough notice");
     }},
    {"build panel",
     [](PhoneGame& g, const Check& check) {
       g.StartRun();
       g.GM().BuildCanvasActive();
       check("");
     }},
    {"offer info card",
     [](PhoneGame& g, const Check& check) {
       g.StartRun();
       g.GM().BuildCanvasActive();
       Button& offer = g.Get<Button>("roadAndTurretBtns0");
       offer.Press();
       g.RealSeconds(1);
       offer.Release();
       check("");
     }},
    {"placement controls",
     [](PhoneGame& g, const Check& check) {
       g.StartRun();
       g.GM().BuildCanvasActive();
       g.Tap("roadAndTurretBtns0");
       g.Frames(2);
       check("");
     }},
    {"enemy panel",
     [](PhoneGame& g, const Check& check) {
       g.StartRun();
       g.GM().EnemyCanvasActiveChange();
       check("");
     }},
    {"upgrade panel",
     [](PhoneGame& g, const Check& check) {
       g.StartRun();
       g.GM().UpgradeCanvasActive();
       check("");
     }},
    {"turret panel",
     [](PhoneGame& g, const Check& check) {
       g.StartRun();
       for (size_t i = 0; i < g.BM().towels.size(); ++i) {
         g.GM().TurretCanvasActive(true, static_cast<int>(i), 999, 9.9f, 0, false, true, true, i % 2 == 1);
         check("turret " + std::to_string(i));
       }
     }},
    {"building panel",
     [](PhoneGame& g, const Check& check) {
       g.StartRun();
       g.GM().blackMarketCount = 1;
       for (size_t i = 0; i < g.BM().buildings.size(); ++i) {
         g.GM().BuildingCanvasActive(true, static_cast<int>(i), 80);
         check("building " + std::to_string(i));
       }
     }},
    {"black market",
     [](PhoneGame& g, const Check& check) {
       g.StartRun();
       GameManager& gm = g.GM();
       gm.BlackMarketActive();
       gm.blackMarketCount = gm.blackMarketOpenCount - 1;
       gm.WaveFinish();
       check("one market");
       gm.BlackMarketDoneBtn();
       for (int i = 0; i < 3; ++i) gm.BlackMarketActive();
       gm.BlackMarketCanvasLastBtnUnlock();
       gm.blackMarketCount = gm.blackMarketOpenCount - 1;
       gm.WaveFinish();
       check("four markets, one of level 2");
     }},
    {"pause",
     [](PhoneGame& g, const Check& check) {
       g.StartRun();
       g.GM().PauseBtn();
       g.Frames(1);
       check("");
     }},
    {"clear panel",
     [](PhoneGame& g, const Check& check) {
       g.StartRun();
       g.GM().ClearAllRound();
       g.RealSeconds(3);
       check("");
     }},
    {"fail panel",
     [](PhoneGame& g, const Check& check) {
       g.StartRun();
       g.GM().RoundFail();
       g.RealSeconds(3);
       check("");
     }},
    {"loading bar",
     [](PhoneGame& g, const Check& check) {
       g.GM().LoadingBarCanvasActive(true);
       g.Frames(1);
       check("");
     }},
    {"first-run guide",
     [](PhoneGame& g, const Check& check) {
       g.Get<FirstRunGuide>("FirstRunGuide").ReplayBtn();
       g.StartRun();
       GameManager& gm = g.GM();
       check("open the build panel");
       gm.EnemyCanvasActiveChange();
       check("enemy panel open");
       gm.EnemyCanvasActiveChange();
       gm.UpgradeCanvasActive();
       check("upgrade panel open");
       gm.UpgradeCanvasActive();
       gm.TurretCanvasActive(true, 0, 10, 1, 0, false, false, false, false);
       check("turret panel open");
       gm.BuildingCanvasActive(true, 0, 20);
       check("building panel open");
       gm.BuildingCanvasDeActive();
       gm.BuildCanvasActive();
       check("pick an offer");
       Button& offer = g.Get<Button>("roadAndTurretBtns0");
       offer.Press();
       g.RealSeconds(1);
       offer.Release();
       check("offer card open");
       g.Tap("offerInfoCloseBtn");
       g.Tap("roadAndTurretBtns0");
       check("drag the preview");
       gm.PauseBtn();
       check("paused");
     }},
};

class PhoneReachTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* src = std::getenv("TD_SOURCE_DIR");
    content = LoadContent(std::string(src ? src : ".") + "/content");
  }
  nlohmann::json content;
};

TEST_F(PhoneReachTest, EveryPanelReadsTapsAndStaysUncoveredOnAPhone) {
  for (const Phone& phone : kPhones)
    for (const Opening& opening : kOpenings) {
      PhoneGame game(phone, content);
      bool checked = false;
      opening.open(game, [&](const std::string& state) {
        checked = true;
        game.RealSeconds(0.5);  // pop-in and scale animations have settled
        std::string where = std::string(phone.what) + ", " + opening.panel + (state.empty() ? "" : " (" + state + ")");
        for (const std::string& small : game.SmallThings()) ADD_FAILURE() << where << ": " << small;
        // The guide's ring circles what it points at; its hint and Skip
        // must leave the rest readable and reachable.
        SceneObject* marks = game.Find("guideCoachMark");
        if (marks && marks->ActiveInHierarchy())
          for (const std::string& covered : game.CoveredBy(marks, {"guideHighlight"}))
            ADD_FAILURE() << where << ": " << covered;
      });
      EXPECT_TRUE(checked) << opening.panel;
    }
}

}  // namespace
