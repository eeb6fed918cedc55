/*
 * Checks that a camera's ways between world and screen agree: a point projected to the screen must
 * lie on the ray cast back through it, and the view and projection matrices must give the same
 * pixel. A last test follows which camera counts as the main one as cameras are disabled, hidden
 * and destroyed. Every test gets its own engine and camera, but the screen is static state, so it
 * is reset on both sides of each test.
 */
#include "platform/camera.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/screen.h"

namespace {
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::Reset();
    SceneObject* o = engine.GetScene().CreateObject("Main Camera");
    camera = o->AddComponent<Camera>();
    // Above the board, looking down at it at an angle, turned a little.
    o->transform.SetPosition({50, 20, 30});
    // Tilted and turned, the view lines up with no world axis, so a swapped axis or a wrong sign
    // shows up in the results.
    o->transform.SetEulerAngles({55, 20, 0});
  }
  void TearDown() override { Screen::Reset(); }

  // Distance from a point to a ray's line.
  static float Miss(const Ray& ray, const glm::vec3& p) {
    // Taking away the part of d along the ray leaves the part at right angles to it. This needs a
    // direction of length 1: from origin 0 along +Z, the point (3, 0, 5) loses 5 in z and misses
    // by 3.
    glm::vec3 d = p - ray.origin;
    return glm::length(d - ray.direction * glm::dot(d, ray.direction));
  }

  Engine engine;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, ScreenPointRayPassesThroughTheProjectedPoint) {
  const glm::vec3 points[] = {{50, 0, 50}, {42.5f, 0, 61}, {58, 3, 44}, {47, -1, 70}};
  const Screen::Insets notch{0, 0, 141, 102};
  for (bool phone : {false, true}) {
    if (phone) {
      Screen::SetSize(1170, 2532);
      Screen::SetSafeArea(notch);
    }
    for (const glm::vec3& p : points) {
      SCOPED_TRACE(testing::Message() << "phone " << phone << " point " << p.x << "," << p.y << "," << p.z);
      glm::vec3 s = camera->WorldToScreenPoint(p);
      ASSERT_GT(s.z, 0);
      // The z of a screen point is its depth along the view direction, not its straight distance
      // from the camera.
      EXPECT_NEAR(s.z, glm::dot(p - camera->transform().Position(), camera->transform().Forward()), 1e-3f);
      Ray ray = camera->ScreenPointToRay({s.x, s.y});
      EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
      EXPECT_LT(Miss(ray, p), 1e-3f);
    }
  }
}

TEST_F(CameraTest, RightIsRightAndUpIsUpOnScreen) {
  const Transform& t = camera->transform();
  glm::vec3 ahead = t.Position() + t.Forward() * 10.0f;
  glm::vec3 centre = camera->WorldToScreenPoint(ahead);
  // 540 and 960 are half of the 1080 by 1920 screen in force after a reset.
  EXPECT_NEAR(centre.x, 540, 1e-2f);
  EXPECT_NEAR(centre.y, 960, 1e-2f);
  glm::vec3 right = camera->WorldToScreenPoint(t.Position() + t.Forward() + t.Right());
  EXPECT_GT(right.x, 540);
  EXPECT_NEAR(right.y, 960, 1e-2f);
  glm::vec3 up = camera->WorldToScreenPoint(ahead + t.Up());
  EXPECT_GT(up.y, 960);
  EXPECT_LT(camera->WorldToScreenPoint(t.Position() - t.Forward()).z, 0);

  // The matrices a renderer draws with put every point where
  // WorldToScreenPoint says.
  glm::mat4 clip = camera->ProjectionMatrix() * camera->ViewMatrix();
  for (glm::vec3 p : {ahead, ahead + t.Right() * 2.0f + t.Up(), glm::vec3(45, 0, 52)}) {
    glm::vec4 c = clip * glm::vec4(p, 1);
    // Dividing by w gives -1 to 1 across the screen; halving and adding 0.5 makes that 0 to 1, so
    // an x of 0 lands on pixel 540.
    glm::vec2 ndc = glm::vec2(c) / c.w;
    glm::vec3 s = camera->WorldToScreenPoint(p);
    EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * 1080, s.x, 1e-2f);
    EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * 1920, s.y, 1e-2f);
    EXPECT_GT(c.z / c.w, -1);  // inside the depth range
    EXPECT_LT(c.z / c.w, 1);
  }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCamera) {
  EXPECT_EQ(Camera::Main(), camera);
  Camera* second = engine.GetScene().CreateObject("Second")->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), second);
  camera->SetEnabled(true);  // back, but behind the second now
  EXPECT_EQ(Camera::Main(), second);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::Main(), camera);
  engine.GetScene().Destroy(camera->gameObject());
  // The check for null comes after a step, and the second camera is still inactive, so none is
  // left to be main.
  engine.Step();
  EXPECT_EQ(Camera::Main(), nullptr);
}
}  // namespace
