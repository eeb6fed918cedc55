// The title's stat upgrades: prices, value texts, buying with gems, pages,
// and a new run starting from the bought levels. Core-only "MainGame" with
// the game's own content/stats.json; the layout check uses the full game.
#include <cstdlib>
#include <fstream>

#include "fixtures/game_fixture.h"
#include "meta/stats_upgrade.h"
#include "platform/rect_transform.h"
#include "platform/screen.h"
#include "scene/content/content_loader.h"
#include "scene/game_scenes.h"

using namespace fixture;

namespace {
std::string ContentDir() {
  const char* src = std::getenv("TD_SOURCE_DIR");
  return std::string(src ? src : ".") + "/content";
}

struct StatsUpgradeTest : GameFixture {
  void SetUp() override {
    GameFixture::SetUp();
    std::ifstream in(ContentDir() + "/stats.json");
    content["stats"] = json::parse(in);
    // The prices the cases below are written for, whatever the shipped ones.
    const int prices[] = {10, 10, 15, 15, 20};
    for (int i = 0; i < 5; ++i) content["stats"]["stats"][i]["startCost"] = prices[i];
  }
  void OpenWithGems(int gems) {
    Store().SetInt("GEM", gems);
    Boot();
    Open();
  }
  // The panel reads the levels on its first frame on screen.
  void Open() {
    Press("upgStatsBtn");
    engine.Step();
  }
  StatsUpgrade& Stats() { return *Obj("upgStatsPanel")->GetComponent<StatsUpgrade>(); }
  std::string T(const std::string& path) { return TextOf(path).text; }
  // The shop has price texts of the same names: read the panel's own.
  std::string Cost(int stat) { return Stats().costTexts[stat]->text; }
};
}  // namespace

TEST_F(StatsUpgradeTest, BuyingALevelSpendsGemsAndRaisesPriceAndValue) {
  OpenWithGems(25);
  EXPECT_EQ(Cost(0), "10");
  EXPECT_EQ(T("resTexts0"), "10 / 10");
  Press("upgradeBtns0");
  EXPECT_EQ(GM().gem, 15);
  EXPECT_EQ(Store().GetInt("GEM"), 15);
  EXPECT_EQ(T("gemText"), "15");
  EXPECT_EQ(Store().GetInt("StatUp0"), 1);
  EXPECT_EQ(Cost(0), "20");
  EXPECT_EQ(T("resTexts0"), "11 / 11");
  EXPECT_EQ(Plays("upgradeSound"), 1);
  EXPECT_FALSE(ShownSelf("cyrText"));

  // 15 gems do not buy the 20-gem level: lack sound, notice, nothing else changes.
  Press("upgradeBtns0");
  EXPECT_EQ(Plays("lackSound"), 1);
  EXPECT_TRUE(ShownSelf("cyrText"));
  EXPECT_EQ(GM().gem, 15);
  EXPECT_EQ(Store().GetInt("StatUp0"), 1);
  EXPECT_EQ(Cost(0), "20");
  EXPECT_EQ(Plays("upgradeSound"), 1);
}

TEST_F(StatsUpgradeTest, PricesCarryAGemAndFadeWhenTheGemsDoNotCoverThem) {
  OpenWithGems(15);
  auto faded = [&](int stat) {
    Text& price = *Stats().costTexts[stat];
    SceneObject* icon = price.gameObject()->transform.Children().at(0);
    EXPECT_EQ(icon->GetComponent<Image>()->sprite, "res_gem") << stat;
    EXPECT_EQ(icon->GetComponent<Image>()->color.a, price.color.a) << stat;
    return price.color.a < 1;
  };
  // Prices 10, 10, 15 (exactly the gems in hand) and 20.
  EXPECT_EQ((std::vector<bool>{faded(0), faded(1), faded(2), faded(4)}), (std::vector<bool>{false, false, false, true}));
  Press("upgradeBtns0");
  ASSERT_EQ(GM().gem, 5);
  // Every row follows the gems left, not just the one bought.
  EXPECT_EQ((std::vector<bool>{faded(0), faded(1), faded(2)}), (std::vector<bool>{true, true, true}));
}

TEST_F(StatsUpgradeTest, ValueTextsFollowTheStoredLevels) {
  struct Case {
    int stat, level;
    const char *text, *next;  // the value now and what the next level adds
  } cases[] = {{0, 0, "10 / 10", "+1"}, {1, 2, "12 / 20", "+1"}, {2, 0, "10 / 10", "+1"}, {3, 1, "11 / 10", "+1"},
               {4, 0, "0%", "+2%"},     {5, 3, "6%", "+2%"},     {6, 0, "30%", "+4%"},     {6, 3, "42%", "+4%"},
               {7, 0, "0.1/s", "+0.1/s"}, {7, 2, "0.3/s", "+0.1/s"}};
  OpenWithGems(0);
  for (const Case& c : cases) {
    std::string n = std::to_string(c.stat);
    Store().SetInt("StatUp" + n, c.level);
    ReloadNow();
    Open();
    EXPECT_EQ(T("resTexts" + n), c.text) << "stat " << c.stat << " level " << c.level;
    EXPECT_EQ(T("nextTexts" + n), c.next) << "stat " << c.stat << " level " << c.level;
    int cost = content["stats"]["stats"][c.stat]["startCost"].get<int>() * (c.level + 1);
    EXPECT_EQ(Cost(c.stat), std::to_string(cost)) << "stat " << c.stat;
  }
}

TEST_F(StatsUpgradeTest, LevelsHaveNoCapAndHugeLevelsKeepASanePrice) {
  Store().SetInt("StatUp4", 60);
  Store().SetInt("StatUp0", 2000000000);  // a corrupt store: the price must not wrap negative
  OpenWithGems(100000);
  EXPECT_EQ(T("resTexts4"), "120%");
  Press("nextStatsBtn");
  Press("upgradeBtns4");
  EXPECT_EQ(Store().GetInt("StatUp4"), 61);
  EXPECT_EQ(T("resTexts4"), "122%");
  EXPECT_GT(std::stoll(Cost(0)), 100000);
  int gems = GM().gem;
  Press("prevStatsBtn");
  Press("upgradeBtns0");
  EXPECT_EQ(GM().gem, gems);
  EXPECT_EQ(Plays("lackSound"), 1);
}

TEST_F(StatsUpgradeTest, PagesShowFourEntriesEach) {
  OpenWithGems(0);
  auto page = [&](int p) {
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(Shown("upgradeBtns" + std::to_string(i)), i / 4 == p) << "entry " << i << " on page " << p;
  };
  page(0);
  Press("nextStatsBtn");
  page(1);
  Press("nextStatsBtn");
  page(0);
  Press("prevStatsBtn");
  page(1);
  EXPECT_EQ(Plays("lackSound") + Plays("upgradeSound"), 0);
}

TEST_F(StatsUpgradeTest, ANewRunStartsFromTheBoughtLevels) {
  Store().SetInt("StatUp4", 2);
  Store().SetInt("StatUp6", 1);
  Store().SetInt("StatUp7", 3);
  OpenWithGems(100);
  Press("upgradeBtns0");  // 10
  Press("upgradeBtns1");  // authored price
  Press("upgStatsExitBtn");
  Press("gameStartBtn");
  GameManager& gm = GM();
  EXPECT_EQ(gm.maxHealth, 11);
  EXPECT_EQ(gm.health, 11);
  EXPECT_EQ(gm.gold, 11);
  EXPECT_EQ(gm.mineral, 10);
  EXPECT_EQ(gm.freeRerollRate, 4);
  EXPECT_EQ(gm.addGetGoldRate, 4);
  EXPECT_EQ(gm.makeEnemyDelayIndex, 3);
}

TEST_F(StatsUpgradeTest, BrokenStatsContentNamesFileAndPath) {
  struct Case {
    std::function<void(json&)> breakIt;
    const char* where;
  } cases[] = {{[](json& s) { s["stats"].erase(7); }, "content/stats.json: /stats"},
               {[](json& s) { s["stats"][3]["startCost"] = "x"; }, "content/stats.json: /stats/3/startCost"},
               {[](json& s) { s["stats"][2]["startCost"] = 0; }, "content/stats.json: /stats/2/startCost"},
               {[](json& s) { s["statsUpLength"] = 9; }, "content/stats.json: /statsUpLength"},
               {[](json& s) { s["layout"]["rowY"].erase(0); }, "content/stats.json: /layout/rowY"}};
  json good = content["stats"];
  for (const Case& c : cases) {
    content["stats"] = good;
    c.breakIt(content["stats"]);
    sceneContent = std::make_shared<SceneContent>(SceneContent::Parse(content));
    Scene& scene = engine.GetScene();
    scene.Clear();  // each case builds on an empty scene, as a scene load does
    try {
      MainGameBuilder(scene, content, *sceneContent).Build();
      ADD_FAILURE() << "accepted, expected an error at " << c.where;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
    }
  }
}

// On the reference canvas: the panel's controls stay inside the card, buttons
// are big enough to tap, texts stay in their boxes, and nothing on one page
// covers anything else.
TEST(StatsPanelLayout, RowsFitTheCardOnThePhoneCanvas) {
  Log::Clear();
  Log::SetEcho(false);
  Screen::SetSize(1080, 1920);
  Engine engine;
  nlohmann::json content = LoadContent(ContentDir());
  RegisterGameScenes(engine, content);
  engine.LoadSceneNow("MainGame");
  engine.Step();
  SceneObject* panel = engine.GetScene().Find("upgStatsPanel");
  ASSERT_NE(panel, nullptr);
  Rect card = panel->GetComponent<RectTransform>()->CanvasRect();
  auto inside = [](const Rect& in, const Rect& out) {
    return in.min.x >= out.min.x - 0.5f && in.min.y >= out.min.y - 0.5f && in.max.x <= out.max.x + 0.5f &&
           in.max.y <= out.max.y + 0.5f;
  };
  // Page of an element: the entry it belongs to, or -1 for the panel's own controls.
  auto pageOf = [](SceneObject* o) {
    for (; o; o = o->transform.Parent())
      if (o->name.rfind("upgradeBtns", 0) == 0) return std::stoi(o->name.substr(11)) / 4;
    return -1;
  };
  std::vector<std::pair<SceneObject*, Rect>> controls;
  std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
    for (SceneObject* c : o->transform.Children()) {
      auto* rt = c->GetComponent<RectTransform>();
      if (!rt) continue;
      Rect r = rt->CanvasRect();
      EXPECT_TRUE(inside(r, card)) << c->name;
      if (auto* t = c->GetComponent<Text>()) {
        glm::vec2 size = r.max - r.min;
        EXPECT_LE(t->fontSize, size.y) << c->name;
        EXPECT_LE(t->text.size() * t->fontSize * 0.55f, size.x) << c->name << " \"" << t->text << "\"";
        if (auto* parent = c->transform.Parent()->GetComponent<RectTransform>()) {
          EXPECT_TRUE(inside(r, parent->CanvasRect())) << c->name;
        }
      }
      if (c->GetComponent<Button>()) {
        EXPECT_GE(r.max.x - r.min.x, 120) << c->name;
        EXPECT_GE(r.max.y - r.min.y, 120) << c->name;
      }
      if (c->GetComponent<Button>() || c->GetComponent<Text>()) controls.push_back({c, r});
      walk(c);
    }
  };
  walk(panel);
  ASSERT_GE(controls.size(), 8u * 4);
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j) {
      auto [a, ra] = controls[i];
      auto [b, rb] = controls[j];
      int pa = pageOf(a), pb = pageOf(b);
      if (pa >= 0 && pb >= 0 && pa != pb) continue;
      bool related = false;
      for (SceneObject* o = b->transform.Parent(); o; o = o->transform.Parent()) related |= o == a;
      for (SceneObject* o = a->transform.Parent(); o; o = o->transform.Parent()) related |= o == b;
      if (related) continue;
      glm::vec2 lo = glm::max(ra.min, rb.min), hi = glm::min(ra.max, rb.max);
      EXPECT_FALSE(hi.x > lo.x + 1 && hi.y > lo.y + 1) << a->name << " and " << b->name << " overlap";
    }
  Screen::Reset();
}
