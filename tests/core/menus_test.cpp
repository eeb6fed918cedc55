// Menus and panel switching: title panels, the sound switch, the build
// panel and the placement controls.
#include "fixtures/game_fixture.h"
#include "platform/audio_source.h"
#include "platform/rect_transform.h"
#include "presentation/sound_manager.h"

namespace fixture {
namespace {

// Everything that gives way to an open panel. titleTextImg is an image, which is fine because the
// check reads just the active flag. soundActiveBtn is not in this group.
const char* kTitleButtons[] = {"shopBtn",  "upgStatsBtn", "loadBtn",      "gameStartBtn", "optionBtn",
                               "achievementsBtn", "exitBtn", "titleTextImg", "guideBtn",     "lodBtn"};

class MenusTest : public GameFixture {
 protected:
  // Reads each object's own flag, so a hidden parent doesn't affect the result. `when` ends up in
  // the failure message, to tell apart the several calls within one test.
  void ExpectTitleButtons(bool shown, const std::string& when) {
    for (const char* b : kTitleButtons) EXPECT_EQ(ShownSelf(b), shown) << b << " " << when;
  }
};

// A browser tab cannot close itself: no Exit on the title, before or after a
// panel, and its row partner takes the middle of the row.
TEST_F(MenusTest, WithoutQuitTheTitleHasNoExitAndNoGap) {
  // The indexes lead to the first canvas, then its first child, the title, and its elements;
  // reordering the UI content would break this path. The positions put Exit and Achievements at
  // either side of the middle, with the notice below Achievements, and must be set before Boot
  // builds the scene.
  for (json& n : content["ui"]["mainGame"][0]["children"][0]["children"]) {
    if (n["name"] == "exitBtn") n["pos"] = {225, -510};
    if (n["name"] == "achievementsBtn") n["pos"] = {-225, -510};
    if (n["name"] == "missionCheckText") n["pos"] = {-225, -628};
  }
  // Set before Boot, since the title is laid out while the scene starts.
  engine.Caps().canQuit = false;
  Boot();
  EXPECT_FALSE(ShownSelf("exitBtn"));
  // Both must move from x = -225 to 0 and keep their height. The first letter picks the height:
  // 'a' is achievementsBtn at -510, the other is missionCheckText at -628.
  for (const char* moved : {"achievementsBtn", "missionCheckText"})
    EXPECT_EQ(Controller<RectTransform>(moved)->anchoredPosition, glm::vec2(0, moved[0] == 'a' ? -510 : -628)) << moved;
  // Closing a panel brings the title buttons back, which is the moment Exit could reappear by
  // mistake.
  Press("optionBtn");
  Press("optionExitBtn");
  EXPECT_FALSE(ShownSelf("exitBtn"));
  EXPECT_TRUE(ShownSelf("achievementsBtn"));
}

TEST_F(MenusTest, TitlePanelsHideTheTitleButtonsWhileOpen) {
  // `openRate` is the target frame rate while the panel is open; the upgrade panel stays at the
  // title's 10, the others go to 30. `gems` marks the two panels that show the gem count.
  struct Case {
    const char* open;
    const char* close;
    const char* panel;
    int openRate;
    bool gems;
  } cases[] = {
      {"optionBtn", "optionExitBtn", "optionPanel", 30, false},
      {"guideBtn", "guideExitBtn", "guidePanel", 30, false},
      {"achievementsBtn", "achievementsExitBtn", "achievementsPanel", 30, false},
      {"shopBtn", "shopExitBtn", "shopPanel", 30, true},
      {"upgStatsBtn", "upgStatsExitBtn", "upgStatsPanel", 10, true},
  };
  Store().SetInt("GEM", 17);
  Boot();
  for (const Case& c : cases) {
    // Cleared for each panel, so the expected 2 is one click for opening and one for closing.
    engine.Audio().ClearPlayed();
    Press(c.open);
    EXPECT_TRUE(ShownSelf(c.panel)) << c.panel;
    ExpectTitleButtons(false, c.panel);
    EXPECT_EQ(Time::TargetFrameRate(), c.openRate) << c.panel;
    EXPECT_EQ(ShownSelf("gemObj"), c.gems) << c.panel;
    if (c.gems) {
      // The full path is needed because the result panels have a gemText too.
      EXPECT_EQ(TextOf("MainUI/beforeStartCanvas/gemObj/gemText").text, "17");
    }
    Press(c.close);
    EXPECT_FALSE(ShownSelf(c.panel)) << c.panel;
    EXPECT_FALSE(ShownSelf("gemObj")) << c.panel;
    ExpectTitleButtons(true, c.panel);
    EXPECT_EQ(Time::TargetFrameRate(), 10) << c.panel;
    EXPECT_EQ(Plays("btnSound2"), 2) << c.panel;
  }
}

TEST_F(MenusTest, LoadScreenTogglesWithTheTitleButtons) {
  Boot();
  Press("loadBtn");
  EXPECT_TRUE(ShownSelf("newLoadCanvas"));
  ExpectTitleButtons(false, "load open");
  Press("loadExitBtn");
  EXPECT_FALSE(ShownSelf("newLoadCanvas"));
  ExpectTitleButtons(true, "load closed");
}

TEST_F(MenusTest, AchievementsNoticeGoesAtTheFirstOpening) {
  // Five reaches the first goal, so the notice is up as soon as the scene starts.
  Store().SetInt("Achievements0", 5);
  Boot();
  EXPECT_TRUE(ShownSelf("missionCheckText"));
  Press("achievementsBtn");
  EXPECT_FALSE(ShownSelf("missionCheckText"));
  EXPECT_FALSE(GM().missionCheck);
  // Closing restores the title buttons, but the notice must not come back with them.
  Press("achievementsExitBtn");
  EXPECT_FALSE(ShownSelf("missionCheckText"));
}

TEST_F(MenusTest, SoundSwitchClicksOnlyWhenTurnedOnAndIsRemembered) {
  Boot();
  SoundManager* sm = SoundManager::Inst.Get();
  EXPECT_TRUE(sm->backgroundSound->IsPlaying());
  engine.Audio().ClearPlayed();
  Press("soundActiveBtn");
  EXPECT_FALSE(sm->soundActive);
  // The stored value is inverted: 1 means off. A store without the key reads as 0 and so starts
  // with sound on.
  EXPECT_EQ(Store().GetInt("SoundActive"), 1);
  EXPECT_FALSE(sm->backgroundSound->IsPlaying());
  EXPECT_EQ(SpriteOf("soundActiveBtn"), "off");
  EXPECT_EQ(Plays("btnSound2"), 0);

  ReloadNow();
  // `sm` belongs to the scene before the reload, so the manager is fetched again through Inst.
  EXPECT_FALSE(SoundManager::Inst->soundActive);
  EXPECT_EQ(SpriteOf("soundActiveBtn"), "off");
  Press("soundActiveBtn");
  EXPECT_TRUE(SoundManager::Inst->soundActive);
  EXPECT_EQ(Store().GetInt("SoundActive"), 0);
  EXPECT_EQ(SpriteOf("soundActiveBtn"), "on");
  // Counted since the ClearPlayed above: switching off and reloading add nothing, switching on
  // adds one.
  EXPECT_EQ(Plays("btnSound2"), 1);
}

TEST_F(MenusTest, BuildPanelClosesOtherPanelsAndHidesTheWaveButtons) {
  Boot();
  Press("gameStartBtn");
  GameManager& gm = GM();
  // Panel and flag are set together by hand, because opening the build panel has to reset both; a
  // flag left behind would describe a panel that is no longer there.
  Obj("enemyCanvas")->SetActive(true);
  gm.enemyCanvasOpen = true;
  Obj("upgradeCanvas")->SetActive(true);
  gm.upgradeCanvasOpen = true;
  // Set before the press, since opening the panel is what writes the number into its text.
  gm.canBuildCount = 2;
  Press("buildCanvasBtn");
  EXPECT_TRUE(ShownSelf("buildCanvas"));
  EXPECT_TRUE(gm.GetBuildPanelOpen());
  EXPECT_EQ(TextOf("buildCountText").text, "(2)");
  EXPECT_EQ(SpriteOf("buildCanvasBtn"), "close");
  EXPECT_FALSE(ShownSelf("enemyCanvas"));
  EXPECT_FALSE(gm.enemyCanvasOpen);
  EXPECT_FALSE(ShownSelf("upgradeCanvas"));
  EXPECT_FALSE(gm.upgradeCanvasOpen);
  EXPECT_EQ(SpriteOf("upgradeCanvasBtn"), "uopen");
  for (const char* b : {"startWaveBtn", "zoomInAndOut", "pauseBtn", "fastModeBtn"}) EXPECT_FALSE(ShownSelf(b)) << b;

  Press("buildCanvasBtn");
  EXPECT_FALSE(ShownSelf("buildCanvas"));
  EXPECT_EQ(SpriteOf("buildCanvasBtn"), "open");
  for (const char* b : {"startWaveBtn", "zoomInAndOut", "pauseBtn", "fastModeBtn"}) EXPECT_TRUE(ShownSelf(b)) << b;
  EXPECT_TRUE(gm.GetBuildPanelOpen());  // the closing tap must not reach the board
  // The flag outlasts the panel for a short while. It must still be set after 0.03 s and be gone
  // after the further 0.05 s, so the delay has to end between those two points.
  StepGameSeconds(0.03);
  EXPECT_TRUE(gm.GetBuildPanelOpen());
  StepGameSeconds(0.05);
  EXPECT_FALSE(gm.GetBuildPanelOpen());
}

TEST_F(MenusTest, PlacementControlsSwapWithTheBuildPanel) {
  Boot();
  Press("gameStartBtn");
  GameManager& gm = GM();
  Press("buildCanvasBtn");
  // The same call swaps in both directions: the first one trades the build panel for the placement
  // controls, the second one trades them back.
  gm.BuildManagerCanvasChange();  // a preview was made
  EXPECT_FALSE(ShownSelf("buildCanvas"));
  EXPECT_TRUE(ShownSelf("moveCanvas"));
  EXPECT_FALSE(ShownSelf("buildCanvasBtn"));
  EXPECT_FALSE(ShownSelf("upgradeCanvasBtn"));
  // Long enough for the short hold on the build panel flag to run out.
  StepGameSeconds(0.1);
  EXPECT_FALSE(gm.GetBuildPanelOpen());  // the board takes taps for the preview
  gm.BuildManagerCanvasChange();  // fixed or cancelled
  EXPECT_TRUE(ShownSelf("buildCanvas"));
  EXPECT_FALSE(ShownSelf("moveCanvas"));
  EXPECT_TRUE(ShownSelf("buildCanvasBtn"));
  EXPECT_TRUE(ShownSelf("upgradeCanvasBtn"));
  EXPECT_TRUE(gm.GetBuildPanelOpen());
}

TEST_F(MenusTest, CameraMayMoveOnlyInAnOpenRun) {
  Boot();
  GameManager& gm = GM();
  EXPECT_FALSE(gm.CamCanMoveCheck());
  Press("gameStartBtn");
  EXPECT_TRUE(gm.CamCanMoveCheck());
  Press("pauseBtn");
  EXPECT_FALSE(gm.CamCanMoveCheck());
  // Resuming first leaves the black market flag as the one thing that can stop the camera in the
  // last check.
  Press("resumeBtn");
  gm.blackMarketCanvasOpen = true;
  EXPECT_FALSE(gm.CamCanMoveCheck());
}

}  // namespace
}  // namespace fixture
