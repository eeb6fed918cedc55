#include "board_fixture.h"

#include "platform/input.h"
#include "presentation/cam_move.h"
#include "presentation/cam_shake.h"

using namespace boardtest;

namespace {
struct CameraTest : BoardFixture {
  CamMove* cam = nullptr;
  void SetUp() override {
    Boot();
    cam = camera->gameObject()->AddComponent<CamMove>();
    Frames(1);  // its Start reads the stored speeds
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
