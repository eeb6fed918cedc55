#include "fixtures/board_game.h"
#include "meta/first_run_guide.h"
#include "platform/box_collider.h"
#include "platform/input.h"
#include "platform/rect_transform.h"

using namespace fixture;

namespace {
using Step = FirstRunGuide::Step;

// A first launch as a player meets it: someone at the screen, an empty store,
// a straight road piece on every offer.
struct FirstRunGuideTest : BoardGame {
  FirstRunGuide* guide = nullptr;

  void SetUp() override {
    lists["type0"] = {PreviewTemplate({{1}})};
    engine.Caps().playerAtScreen = true;
    Boot();
    guide = Controller<FirstRunGuide>("FirstRunGuide");
  }
  // A later launch on the same store.
  void Relaunch() {
    ReloadNow();
    guide = Controller<FirstRunGuide>("FirstRunGuide");
    camera = Controller<Camera>("CamMove");
    hand.clear();
    for (size_t i = 0; i < bm->roadAndTurretBtns.size(); ++i)
      hand.push_back(Controller<BuildBtn>("roadAndTurretBtns" + std::to_string(i)));
  }
  void StartNewRun() {
    Obj("beforeStartCanvas")->SetActive(true);
    Press("gameStartBtn");
    for (BuildBtn* b : hand) b->turretNum = 0;
    AimCameraAt(50, 50);  // previews open on the start tile, where nothing goes
    Frames(2);
  }
  // The ring sits on the control the step points at.
  void ExpectRingOn(const std::string& target) {
    RectTransform* ring = Controller<RectTransform>("guideHighlight");
    ASSERT_TRUE(ring->gameObject()->ActiveInHierarchy()) << target;
    EXPECT_EQ(ring->CanvasRect().Center(), Controller<RectTransform>(target)->CanvasRect().Center()) << target;
  }
  void ExpectStep(Step s) {
    EXPECT_EQ(guide->step, s);
    EXPECT_TRUE(Shown("guideCoachMark"));
    EXPECT_EQ(TextOf("guideHintText").text, guide->hints[s]);
  }
  // Drags the open preview with the pointer from one cell to another, the
  // view turned so that neither lies under the fixture's centred controls.
  void DragPreview(glm::vec2 from, glm::vec2 to) {
    AimCameraAt(50, 46);
    bm->pre->AddComponent<BoxCollider>()->size = glm::vec3(1, 0.2f, 1);
    auto screen = [&](glm::vec2 c) { return glm::vec2(camera->WorldToScreenPoint(glm::vec3(c.x, 0.2f, c.y))); };
    Input& input = engine.GetInput();
    input.Down(screen(from));
    Frames(1);
    input.Move(screen(to));
    Seconds(0.2);
    input.Up(screen(to));
    Frames(2);
  }
};
}  // namespace

TEST_F(FirstRunGuideTest, WalksTheFirstBuildPhaseStepByStepOnThePlayersOwnActions) {
  EXPECT_EQ(guide->step, -1);  // the title: nothing yet
  EXPECT_FALSE(Shown("guideCoachMark"));
  StartNewRun();
  ExpectStep(Step::OpenBuild);
  ExpectRingOn("buildCanvasBtn");
  Frames(30);  // time alone never moves it on
  ExpectStep(Step::OpenBuild);

  Press("buildCanvasBtn");
  Frames(1);
  ExpectStep(Step::PickOffer);
  ExpectRingOn("roadAndTurretBtns0");

  Press("roadAndTurretBtns0");
  Frames(1);
  ExpectStep(Step::DragPreview);  // on the start tile: red
  // Cancelling goes back a step; the offer is still there.
  Press("cancelPreRoadBtn");
  Frames(1);
  ExpectStep(Step::PickOffer);
  Press("roadAndTurretBtns0");
  Frames(1);
  ExpectStep(Step::DragPreview);

  DragPreview({50, 50}, {50, 54});  // the open end of road 0
  ASSERT_TRUE(bm->preCanBuild);
  ExpectStep(Step::FixPreview);
  ExpectRingOn("fixRoadBtn");

  Press("fixRoadBtn");
  Frames(1);
  EXPECT_TRUE(bm->isRoad[50][54]);
  ExpectStep(Step::CloseBuild);  // the build panel came back over Start wave
  ExpectRingOn("buildCanvasBtn");
  Press("buildCanvasBtn");
  Frames(1);
  ExpectStep(Step::StartWave);
  ExpectRingOn("startWaveBtn");

  Press("startWaveBtn");
  Frames(1);
  ExpectStep(Step::TrySpeed);
  ExpectRingOn("fastModeBtn");
  EXPECT_EQ(Store().GetInt("TutorialDone", 0), 0);

  Press("fastModeBtn");
  Frames(1);
  EXPECT_EQ(guide->step, -1);
  EXPECT_FALSE(Shown("guideCoachMark"));
  Frames(1);
  EXPECT_EQ(Store().GetInt("TutorialDone", 0), 1);
}

TEST_F(FirstRunGuideTest, SkipIsStoredAndOptionsOrTheGuideAskForItAgain) {
  StartNewRun();
  ExpectStep(Step::OpenBuild);
  Press("guideSkipBtn");
  Frames(1);
  EXPECT_EQ(guide->step, -1);
  EXPECT_FALSE(Shown("guideCoachMark"));
  EXPECT_EQ(Store().GetInt("TutorialDone", 0), 1);

  // Done is remembered: the next launch starts runs without it.
  Relaunch();
  StartNewRun();
  EXPECT_EQ(guide->step, -1);

  for (const char* panel : {"optionPanel", "guidePanel"}) {
    SCOPED_TRACE(panel);
    Relaunch();
    Press(std::string(panel) == "optionPanel" ? "optionBtn" : "guideBtn");
    Press(std::string(panel) == "optionPanel" ? "optionReplayGuideBtn" : "guideReplayGuideBtn");
    Frames(1);
    EXPECT_EQ(Store().GetInt("TutorialDone", 1), 0);
    EXPECT_EQ(guide->step, -1);  // it waits for the run
    Press(std::string(panel) == "optionPanel" ? "optionExitBtn" : "guideExitBtn");
    StartNewRun();
    ExpectStep(Step::OpenBuild);
    Press("guideSkipBtn");
    Frames(1);
  }
}

TEST_F(FirstRunGuideTest, StaysAwayFromScriptsAndToolsUnlessAskedFor) {
  engine.Caps().playerAtScreen = false;
  Relaunch();
  StartNewRun();
  EXPECT_EQ(guide->step, -1);
  EXPECT_FALSE(Shown("guideCoachMark"));
  EXPECT_EQ(Store().GetInt("TutorialDone", 0), 0);  // still owed to a player
  guide->ReplayBtn();
  Frames(1);
  ExpectStep(Step::OpenBuild);
}
