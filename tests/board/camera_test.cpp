#include "fixtures/board_game.h"

#include "platform/input.h"
#include "platform/screen.h"
#include "presentation/cam_move.h"
#include "presentation/cam_shake.h"

using namespace fixture;

namespace {
struct CameraTest : BoardGame {
  CamMove* cam = nullptr;
  void SetUp() override {
    Boot();
    cam = camera->gameObject()->GetComponent<CamMove>();
    Frames(1);
    gm->gameStart = true;
  }
  glm::vec2 Screen(float x, float z) const { return glm::vec2(camera->WorldToScreenPoint(glm::vec3(x, 0, z))); }
};
}  // namespace

TEST_F(CameraTest, StoredSpeedsReplaceTheDefaultsAtStart) {
  EXPECT_FLOAT_EQ(cam->maxMoveSpeed, 30);
  EXPECT_FLOAT_EQ(cam->startZoomSpeed, 5);
  engine.Store().SetFloat("MoveSpeed", 12.5f);
  engine.Store().SetFloat("ZoomSpeed", 8);
  auto* other = scene.CreateObject("other")->AddComponent<CamMove>();
  Frames(1);
  EXPECT_FLOAT_EQ(other->GetMoveSpeed(), 12.5f);
  EXPECT_FLOAT_EQ(other->GetZoomSpeed(), 8);
}

TEST_F(CameraTest, TapsRoundToTheNearestCellWithHalvesToEven) {
  struct Case {
    glm::vec3 point;
    glm::ivec2 cell;
  } cases[] = {{{3.5f, 0, 4.5f}, {4, 4}}, {{2.5f, 0, 7.49f}, {2, 7}}, {{50.51f, 0, 49.5f}, {51, 50}}};
  for (const Case& c : cases) EXPECT_EQ(BuildManager::RoundToCell(c.point), c.cell);
  // A short press and release on the board selects what stands there.
  Place(51, 50, 0, 1);
  glm::vec2 p = Screen(50.6f, 49.7f);
  cam->PanStep(true, true, false, p);
  cam->PanStep(false, true, false, p);
  cam->PanStep(false, false, true, p);
  EXPECT_EQ(gm->selectedObject.Get(), bm->towelObjs[51][50].Get());
}

TEST_F(CameraTest, ADragChasesTheGrabbedPointAndStopsBeingATap) {
  Place(50, 50, 0, 1);
  glm::vec3 start = camera->transform().Position();
  cam->PanStep(true, true, false, Screen(50, 50));
  EXPECT_TRUE(cam->isTouch);
  cam->PanStep(false, true, false, Screen(50, 70));
  EXPECT_FALSE(cam->isTouch);  // beyond 0.1: a drag, nothing moves yet
  EXPECT_FLOAT_EQ(cam->moveSpeed, 0);
  cam->PanStep(false, true, false, Screen(50, 70));
  EXPECT_NEAR(cam->moveSpeed, 30, 1e-3);  // 20 units away: capped at the top speed
  EXPECT_NEAR(cam->dir.z, -1, 1e-4);
  cam->moveSpeed = 0;  // no coasting this frame: the finger is exactly 5 units off
  cam->PanStep(false, true, false, Screen(50, 55));
  EXPECT_NEAR(cam->moveSpeed, 10, 1e-2);
  cam->PanStep(false, false, true, Screen(50, 55));
  EXPECT_FALSE(gm->selectedObject);  // a drag is no tap
  EXPECT_LT(camera->transform().Position().z, start.z);
  // It coasts after release and slows down.
  float before = cam->moveSpeed;
  cam->PanStep(false, false, false, Screen(50, 55));
  EXPECT_LT(cam->moveSpeed, before);
}

TEST_F(CameraTest, LimitsDropOnlyTheBlockedAxis) {
  camera->transform().SetPosition(glm::vec3(14, 20, 38));
  cam->dir = glm::normalize(glm::vec3(-1, 0, 1));
  cam->LimitMoveDir();
  EXPECT_EQ(cam->dir.x, 0);
  EXPECT_NEAR(cam->dir.z, std::sqrt(0.5f), 1e-5);
  cam->dir = glm::vec3(1, 0, 0);
  cam->LimitMoveDir();
  EXPECT_EQ(cam->dir.x, 1);  // moving back into the box is allowed
}

TEST_F(CameraTest, NothingPansWhileBlocked) {
  struct Case {
    const char* what;
    std::function<void()> block;
  } cases[] = {
      {"title screen", [&] { gm->gameStart = false; }},
      {"paused", [&] { gm->gamePaused = true; }},
      {"preview", [&] { gm->SetPreObj(bm->gameObject()); }},
      {"enemy panel", [&] { gm->enemyCanvasOpen = true; }},
      {"zoom held", [&] { cam->ZoomIn(); }},
  };
  for (const Case& c : cases) {
    gm->gameStart = true;
    gm->gamePaused = false;
    gm->enemyCanvasOpen = false;
    gm->SetPreObj(nullptr);
    cam->ZoomExit();
    cam->moveSpeed = 5;
    cam->dir = glm::vec3(1, 0, 0);
    c.block();
    glm::vec3 before = camera->transform().Position();
    cam->Update();
    EXPECT_EQ(camera->transform().Position().x, before.x) << c.what;
    EXPECT_FLOAT_EQ(cam->moveSpeed, 5) << c.what;
  }
}

TEST_F(CameraTest, ZoomStopsAtTheNearLimitUntilZoomingOut) {
  camera->transform().SetPosition(glm::vec3(50, 11, 44));
  cam->ZoomIn();
  Seconds(2);
  EXPECT_FLOAT_EQ(camera->transform().Position().y, 10);
  EXPECT_FALSE(cam->canZoomIn);
  cam->ZoomExit();
  cam->ZoomIn();
  Seconds(0.5);
  EXPECT_FLOAT_EQ(camera->transform().Position().y, 10);
  cam->ZoomExit();
  cam->ZoomOut();
  EXPECT_TRUE(cam->canZoomIn);
  Seconds(0.5);
  float y = camera->transform().Position().y;
  EXPECT_GT(y, 10);
  EXPECT_FLOAT_EQ(camera->fogStart, y + 3);
  EXPECT_FLOAT_EQ(camera->fogEnd, y + 14);
}

TEST_F(CameraTest, OneShakeAtATimeAndTheRigComesHome) {
  SceneObject* rig = bm->camTargetTrans.Get();
  rig->AddComponent<CamShake>();
  glm::vec3 home = rig->transform.Position();
  bm->CamShake();
  EXPECT_TRUE(bm->inShake);
  Frames(1);
  glm::vec3 moved = rig->transform.Position();
  EXPECT_NE(moved, home);
  EXPECT_LE(glm::length(moved - home), 0.1f * std::sqrt(3.f) + 1e-4f);
  bm->CamShake();  // a second hit meanwhile starts nothing new
  Frames(30);
  EXPECT_FALSE(bm->inShake);
  EXPECT_EQ(rig->transform.Position(), home);
}

namespace {
struct PinchTest : CameraTest {
  Input& in() { return engine.GetInput(); }
  glm::vec2 centre;
  float gap = 100;  // distance between the two fingers
  void FingersDown() {
    centre = Screen(50, 50);
    in().Down(centre - glm::vec2(gap / 2, 0), 0);
    in().Down(centre + glm::vec2(gap / 2, 0), 1);
    Frames(1);
  }
  // Moves the fingers to `newGap` apart and runs one frame.
  void Spread(float newGap) {
    gap = newGap;
    in().Move(centre - glm::vec2(gap / 2, 0), 0);
    in().Move(centre + glm::vec2(gap / 2, 0), 1);
    Frames(1);
  }
  glm::vec3 Pos() const { return camera->transform().Position(); }
  // The camera only ever moved along its viewing axis from `from`.
  void ExpectOnViewAxis(const glm::vec3& from) const {
    glm::vec3 off = Pos() - from;
    EXPECT_LT(glm::length(glm::cross(off, camera->transform().Forward())), 1e-3f) << off.x << " " << off.z;
  }
};
}  // namespace

TEST_F(PinchTest, TheCameraHeightFollowsTheSpreadRatioWithinTheLimits) {
  Place(50, 50, 0, 1);  // a tap here would select it
  camera->transform().SetPosition(glm::vec3(50, 20, 38));
  glm::vec3 start = Pos();
  gap = 80;
  FingersDown();
  EXPECT_FALSE(cam->isTouch);
  EXPECT_EQ(Pos(), start);

  struct Step {
    float gap, height;
    bool canIn, canOut;
  } steps[] = {
      {120, 20 * 80.f / 120, true, true},  // half as far apart again: two thirds of the height
      {240, 10, false, true},              // three times the start spread, stopped at the near limit
      {120, 20, true, true},               // closing them zooms back out
      {40, 32, true, false},               // and stops at the far limit
  };
  for (const Step& s : steps) {
    Spread(s.gap);
    EXPECT_NEAR(Pos().y, s.height, 1e-3) << s.gap;
    EXPECT_EQ(cam->canZoomIn, s.canIn) << s.gap;
    EXPECT_EQ(cam->canZoomOut, s.canOut) << s.gap;
    ExpectOnViewAxis(start);
  }
  EXPECT_FLOAT_EQ(camera->fogStart, Pos().y + 3);
  EXPECT_FLOAT_EQ(camera->fogEnd, Pos().y + 14);

  // Lifting one finger and dragging the other neither pans nor taps.
  glm::vec3 held = Pos();
  in().Up(centre + glm::vec2(gap / 2, 0), 1);
  Frames(1);
  in().Move(Screen(50, 60), 0);
  Frames(5);
  in().Up(Screen(50, 60), 0);
  Frames(5);
  EXPECT_EQ(Pos(), held);
  EXPECT_FALSE(cam->zoomAction);
  EXPECT_FALSE(gm->selectedObject);
}

TEST_F(PinchTest, FingersHeldStillOrJitteringDoNotZoom) {
  glm::vec3 start = Pos();
  FingersDown();
  for (float g : {103.f, 97.f, 104.f, 100.f, 96.f, 102.f}) Spread(g);  // within the pinch step
  Frames(10);
  EXPECT_EQ(Pos(), start);
  // Slow spreading adds up until it counts.
  for (int i = 0; i < 3; ++i) Spread(gap + 3);
  EXPECT_LT(Pos().y, start.y);
}

TEST_F(PinchTest, NoZoomWhileTheBoardIsBlocked) {
  glm::vec3 start = Pos();
  gm->gamePaused = true;
  FingersDown();
  for (int i = 0; i < 10; ++i) Spread(gap + 20);
  EXPECT_EQ(Pos(), start);
  EXPECT_FALSE(cam->zoomAction);
}

TEST_F(PinchTest, APressThatBecomesAPinchStopsPanningAndCoasting) {
  // One finger drags first, then the second joins.
  in().Down(Screen(50, 50), 0);
  Frames(1);
  in().Move(Screen(50, 56), 0);
  Frames(3);
  ASSERT_GT(cam->moveSpeed, 0);
  in().Down(Screen(52, 56), 1);
  Frames(1);
  glm::vec3 pinched = Pos();
  EXPECT_FLOAT_EQ(cam->moveSpeed, 0);
  Frames(10);
  EXPECT_EQ(Pos(), pinched);
}

namespace {
// A run's first view for someone at the screen: the camera comes along its
// view axis until the start layout's ground fills the screen between the HUD
// and the toolbar bands.
struct FitTest : BoardGame {
  CamMove* cam = nullptr;
  void SetUp() override {
    engine.Caps().playerAtScreen = true;
    Boot();
    cam = camera->gameObject()->GetComponent<CamMove>();
  }
  void TearDown() override { ::Screen::Reset(); }
  glm::vec3 Pos() const { return camera->transform().Position(); }
  // The largest share of its band a ground corner's screen offset from the
  // view's middle takes (1: on the band's edge).
  float FullestShare() const {
    glm::vec2 canvas = ::Screen::CanvasSize();
    glm::vec2 mid(camera->WorldToScreenPoint(Pos() + camera->transform().Forward()));
    glm::vec2 below = mid - glm::vec2(cam->fitSide, cam->fitBottom);
    glm::vec2 above = canvas - glm::vec2(cam->fitSide, cam->fitTop) - mid;
    float pad = 0.5f + cam->fitMargin, fullest = 0;
    for (int x = 0; x < bm->mapSize; ++x)
      for (int z = 0; z < bm->mapSize; ++z)
        if (bm->haveGround[x][z])
          for (float dx : {-pad, pad})
            for (float dz : {-pad, pad}) {
              glm::vec2 off = glm::vec2(camera->WorldToScreenPoint(glm::vec3(x + dx, 0, z + dz))) - mid;
              for (int a = 0; a < 2; ++a) fullest = std::max(fullest, std::abs(off[a]) / (off[a] < 0 ? below[a] : above[a]));
            }
    return fullest;
  }
};
}  // namespace

TEST_F(FitTest, TheStartLayoutFillsTheScreenAroundTheSameMiddleCell) {
  struct Case {
    int level, width, height;
  } cases[] = {{0, 1080, 1920}, {0, 1170, 2532}, {1, 1080, 1920}, {2, 1170, 2532}, {2, 1920, 1080}};
  for (const Case& c : cases) {
    std::string what = "level " + std::to_string(c.level) + " at " + std::to_string(c.width) + "x" +
                       std::to_string(c.height);
    ::Screen::SetSize(c.width, c.height);
    ReloadNow();
    Obj("beforeStartCanvas")->SetActive(false);
    camera = Controller<Camera>("CamMove");
    cam = camera->gameObject()->GetComponent<CamMove>();
    glm::vec3 from = Pos();
    StartRun(c.level);
    glm::vec3 off = Pos() - from;
    EXPECT_GT(glm::length(off), 0.5f) << what;
    EXPECT_LT(glm::length(glm::cross(off, camera->transform().Forward())), 1e-3f) << what;
    // The preview still opens on the middle cell.
    bm->MakeNewWSPos();
    EXPECT_EQ(glm::ivec2(bm->wsPosX, bm->wsPosZ), glm::ivec2(50, 50)) << what;
    float y = Pos().y;
    if (y > cam->zoomMinY && y < cam->zoomMaxY) EXPECT_NEAR(FullestShare(), 1, 1e-3) << what;
    else EXPECT_LE(FullestShare(), 1 + 1e-3) << what;
    EXPECT_FLOAT_EQ(camera->fogStart, y + 3) << what;
  }
}

TEST_F(FitTest, TheFitStaysInTheZoomLimitsAndComesOncePerRun) {
  // A ground far wider than the screen, and bands reaching far past the screen.
  struct Case {
    float margin, band;
    float height;
    bool in, out;
  } cases[] = {{40, 20, 32, true, false}, {0.5f, -5000, 10, false, true}};
  for (const Case& c : cases) {
    ReloadNow();
    Obj("beforeStartCanvas")->SetActive(false);
    camera = Controller<Camera>("CamMove");
    cam = camera->gameObject()->GetComponent<CamMove>();
    cam->fitMargin = c.margin;
    cam->fitSide = cam->fitTop = cam->fitBottom = c.band;
    StartRun(0);
    EXPECT_FLOAT_EQ(Pos().y, c.height) << c.margin;
    EXPECT_EQ(cam->canZoomIn, c.in) << c.margin;
    EXPECT_EQ(cam->canZoomOut, c.out) << c.margin;
  }
  // Zoomed by hand afterwards, it stays where the player put it.
  cam->PinchZoom(1.5f);
  float y = Pos().y;
  Frames(5);
  EXPECT_FLOAT_EQ(Pos().y, y);
}

TEST_F(FitTest, ScriptsAndToolsKeepTheAuthoredView) {
  engine.Caps().playerAtScreen = false;
  glm::vec3 from = Pos();
  StartRun(2);
  EXPECT_EQ(Pos(), from);
}

// A resumed run is framed once its saved board is laid again, however much
// it has grown since the start layout.
TEST_F(FitTest, AResumedRunFramesItsSavedGround) {
  StartRun(0);
  for (int z : {44, 40}) bm->MakeGround(50, z);  // grown towards the camera
  gm->NewSaveInfo();
  WhileLoading();
  int slot = gm->indexOfSaveAndLoad;
  gm->GoMenuBtn();
  ReloadNow();
  camera = Controller<Camera>("CamMove");
  cam = camera->gameObject()->GetComponent<CamMove>();
  glm::vec3 from = Pos();
  gm->indexOfSaveAndLoad = slot;
  gm->LoadAndStartBtn(slot);
  WhileLoading();
  Frames(1);
  ASSERT_TRUE(gm->gameStart);
  ASSERT_TRUE(bm->haveGround[50][38]);
  EXPECT_NE(Pos(), from);
  EXPECT_NEAR(FullestShare(), 1, 1e-3);
}
