// The title's achievements panel: progress rows, claiming rewards, the store
// keys and the notice, on the fixture "MainGame"; and the real panel's
// layout on the reference canvas.
#include <cstdlib>

#include "fixtures/game_fixture.h"
#include "meta/achievements_panel.h"
#include "platform/rect_transform.h"
#include "platform/screen.h"
#include "scene/content/content_loader.h"
#include "scene/game_scenes.h"

using namespace fixture;

namespace {
// Each test starts from seven achievements and 10 gems. Thresholds and rewards are matched by
// position: achievement 0 pays 3 gems per 50 counted, achievement 1 pays 1 gem per 5. Tests add
// their own counters to the store before Boot.
struct AchievementsTest : GameFixture {
  void SetUp() override {
    GameFixture::SetUp();
    content["achievements"] = {{"achiveValues", {50, 5, 5, 5, 50, 50, 5}},
                               {"achiveRewards", {3, 1, 1, 1, 1, 1, 1}},
                               {"panel", AchievementsPanelLayout()}};
    Store().SetInt("GEM", 10);
  }
  // Looks the panel up on every call, so no pointer is kept across a scene reload. It dereferences
  // without a check, so Boot has to come first.
  AchievementsPanel& Panel() { return *Obj("achievementsPanel")->GetComponent<AchievementsPanel>(); }
};
}  // namespace

TEST_F(AchievementsTest, RowsShowProgressAndRewardEachTimeThePanelOpens) {
  Store().SetInt("Achievements1", 2);
  Boot();
  Press("achievementsBtn");
  EXPECT_EQ(TextOf("rateTexts1").text, "(2 / 5)");
  EXPECT_EQ(TextOf("rewardTexts0").text, "+3");
  EXPECT_EQ(TextOf("nameTexts6").text, "g");
  // The panel works on the manager's counters themselves.
  EXPECT_EQ(Panel().curValues, &GM().achievementValues);
  Press("achievementsExitBtn");
  // The counter moves from 2 to 3 while the panel is closed, so the row can only be right if
  // opening the panel writes the texts again.
  GM().AddAchieveValue(1);
  Press("achievementsBtn");
  EXPECT_EQ(TextOf("rateTexts1").text, "(3 / 5)");
}

TEST_F(AchievementsTest, SurplusCarriesOverAndEachClaimPaysOnce) {
  Store().SetInt("Achievements0", 125);
  Boot();
  EXPECT_FALSE(ButtonOf("getBtns0").interactable) << "claim buttons start locked";
  Press("achievementsBtn");
  // Opening the panel is what unlocks the button; the claims below mean nothing if it is still
  // locked.
  ASSERT_TRUE(ButtonOf("getBtns0").IsUsable());
  struct Step {
    int counter, gem;
    bool usable;
    const char* rate;
  };
  // A claim takes one threshold off the counter and keeps the rest: 125 - 50 = 75 with 10 + 3 = 13
  // gems, then 75 - 50 = 25 with 16 gems. The third press finds 25 below 50 and must change
  // nothing.
  for (const Step& s : {Step{75, 13, true, "(75 / 50)"}, Step{25, 16, false, "(25 / 50)"},
                        Step{25, 16, false, "(25 / 50)"}}) {
    Press("getBtns0");
    EXPECT_EQ(GM().achievementValues[0], s.counter);
    // The default of -1 tells a missing key apart from a stored value.
    EXPECT_EQ(Store().GetInt("Achievements0", -1), s.counter);
    EXPECT_EQ(GM().gem, s.gem);
    EXPECT_EQ(Store().GetInt("GEM", -1), s.gem);
    EXPECT_EQ(TextOf("gemText").text, std::to_string(s.gem));
    EXPECT_EQ(ButtonOf("getBtns0").IsUsable(), s.usable);
    EXPECT_EQ(TextOf("rateTexts0").text, s.rate);
  }
  // Other achievements are untouched.
  EXPECT_EQ(GM().achievementValues[4], 0);
}

TEST_F(AchievementsTest, UnreachedAchievementCannotBeClaimed) {
  // One short of the threshold of 5, the closest case that must still be refused.
  Store().SetInt("Achievements1", 4);
  Boot();
  Press("achievementsBtn");
  EXPECT_FALSE(ButtonOf("getBtns1").IsUsable());
  Press("getBtns1");
  // Nor when called around the button, or for an achievement that does not exist.
  for (int index : {1, -1, 7, 99}) Panel().GetBtn(index);
  // Covers both the press on the locked button and the direct calls, where 7 is the first index
  // past the seven achievements.
  EXPECT_EQ(GM().achievementValues[1], 4);
  EXPECT_EQ(GM().gem, 10);
  EXPECT_EQ(Store().GetInt("Achievements1", -1), 4);
  EXPECT_EQ(TextOf("rateTexts1").text, "(4 / 5)");
}

TEST_F(AchievementsTest, NoticeFollowsTheCountersAtTheNextSceneStart) {
  // Both achievements are claimable at the start: 125 of 50 and 5 of 5.
  Store().SetInt("Achievements0", 125);
  Store().SetInt("Achievements1", 5);
  Boot();
  ASSERT_TRUE(GM().missionCheck);
  Press("achievementsBtn");
  Press("getBtns1");
  // Opening cleared the notice; a claim does not bring it back in this scene.
  EXPECT_FALSE(GM().missionCheck);
  EXPECT_FALSE(ShownSelf("missionCheckText"));
  ReloadNow();
  EXPECT_TRUE(GM().missionCheck) << "125 of 50 can still be claimed";
  EXPECT_TRUE(ShownSelf("missionCheckText"));
  Press("achievementsBtn");
  // Two claims bring 125 down to 25, below 50, so the next scene start has nothing left to
  // announce.
  Press("getBtns0");
  Press("getBtns0");
  ReloadNow();
  EXPECT_FALSE(GM().missionCheck);
  EXPECT_FALSE(ShownSelf("missionCheckText"));
  EXPECT_EQ(GM().achievementValues[0], 25);
  EXPECT_EQ(GM().achievementValues[1], 0);
  // 10 at the start, 1 for achievement 1 and twice 3 for achievement 0.
  EXPECT_EQ(GM().gem, 17);
}

TEST_F(AchievementsTest, BrokenPanelContentIsNamed) {
  struct Case {
    const char* pointer;
    json value;
    const char* message;
  };
  // Two names face seven achievements in the first case; the second makes a single reward
  // negative.
  for (const Case& c : {Case{"/achievements/panel/names", json{"a", "b"}, "one name per achievement"},
                        Case{"/achievements/achiveRewards/2", -1, "cannot be negative"}}) {
    // Writes the achievements content afresh, so the damage of one case cannot cause the error
    // expected from the next.
    SetUp();
    content[json::json_pointer(c.pointer)] = c.value;
    std::string error = BootError();
    EXPECT_NE(error.find(c.message), std::string::npos) << c.pointer << ": " << error;
    // rfind with position 0 matches only at the start, so the message has to begin with the file
    // name.
    EXPECT_EQ(error.rfind("content/achievements.json", 0), 0u) << error;
  }
}

// The real panel on the reference canvas: rows inside the card between its
// title and close button, buttons large enough to tap, labels that fit.
TEST(AchievementsLayout, RowsFitTheCardOnThePhoneCanvas) {
  Log::Clear();
  Log::SetEcho(false);
  // The size is set before the scene is loaded, and Reset at the end undoes it because Screen is
  // shared by the whole process.
  Screen::SetSize(1080, 1920);
  Engine engine;
  const char* src = std::getenv("TD_SOURCE_DIR");
  json content = LoadContent(std::string(src ? src : ".") + "/content");
  RegisterGameScenes(engine, content);
  engine.LoadSceneNow("MainGame");
  engine.Step();
  Scene& scene = engine.GetScene();
  // A missing object is recorded as a failure and yields an empty rectangle, so the remaining
  // checks still run.
  auto rectOf = [&](const std::string& name) {
    SceneObject* o = scene.Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<RectTransform>()->CanvasRect() : Rect{};
  };
  Rect card = rectOf("achievementsPanel");
  EXPECT_NEAR(card.max.x - card.min.x, 960, 0.5f);
  Rect title = rectOf("achievementsPanelTitle"), exit = rectOf("achievementsExitBtn");
  auto* panel = scene.Find("achievementsPanel")->GetComponent<AchievementsPanel>();
  ASSERT_GE(panel->GetAVLength(), 7);
  auto inside = [](const Rect& r, const Rect& box) {
    return r.min.x >= box.min.x - 0.5f && r.min.y >= box.min.y - 0.5f && r.max.x <= box.max.x + 0.5f &&
           r.max.y <= box.max.y + 0.5f;
  };
  // Two rectangles are apart when a gap on one axis separates them; shared edges and overlaps of
  // up to half a unit pass.
  auto apart = [](const Rect& a, const Rect& b) {
    return a.max.x <= b.min.x + 0.5f || b.max.x <= a.min.x + 0.5f || a.max.y <= b.min.y + 0.5f ||
           b.max.y <= a.min.y + 0.5f;
  };
  Rect previous{};
  for (int i = 0; i < panel->GetAVLength(); ++i) {
    std::string n = std::to_string(i);
    Rect row = rectOf("achieveRows" + n);
    EXPECT_TRUE(inside(row, card)) << n;
    EXPECT_TRUE(apart(row, title) && apart(row, exit)) << n;
    // The first row has no predecessor, and previous is still an empty rectangle then.
    if (i > 0) {
      EXPECT_TRUE(apart(row, previous)) << n;
    }
    previous = row;
    Rect btn = rectOf("getBtns" + n);
    EXPECT_GE(btn.max.x - btn.min.x, 120 - 0.5f) << n;
    EXPECT_GE(btn.max.y - btn.min.y, 120 - 0.5f) << n;
    // The order matters: index 1 has to stay the progress text, which the width check below treats
    // specially.
    std::vector<std::string> cells = {"nameTexts" + n, "rateTexts" + n, "rewardTexts" + n, "getBtns" + n};
    for (size_t a = 0; a < cells.size(); ++a) {
      Rect r = rectOf(cells[a]);
      EXPECT_TRUE(inside(r, row)) << cells[a];
      for (size_t b = a + 1; b < cells.size(); ++b) EXPECT_TRUE(apart(r, rectOf(cells[b]))) << cells[a] << cells[b];
      // A wide glyph is about 0.6 of the font size; the longest progress text has five-digit counters.
      Text* t = scene.Find(cells[a])->GetComponent<Text>();
      // Progress is measured at its longest instead of as shown: with a threshold of 50, "(99999 /
      // 50)" has 12 characters, so at font size 30 it needs 0.6 * 30 * 12 = 216 units.
      std::string shown = a == 1 ? "(99999 / " + std::to_string(panel->GetAchiveValue(i)) + ")" : t->text;
      EXPECT_LE(0.6f * t->fontSize * shown.size(), r.max.x - r.min.x) << cells[a] << " \"" << shown << "\"";
      EXPECT_LE(t->fontSize, r.max.y - r.min.y) << cells[a];
    }
  }
  Screen::Reset();
}
