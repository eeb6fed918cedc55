/*
 * Checks the water mesh, first by itself and then in a running game beside a turning decoration
 * and a popping button. The mesh tests call BuildPlane directly and compare its vertices and
 * indices with values worked out by hand. The scene tests begin with BootWithVisuals, which sets
 * the three object pointers while the scene is built; before that they are null. They then move
 * game time forward and read the result from the mesh or the transform.
 */
#include <gtest/gtest.h>

#include "fixtures/game_fixture.h"
#include "platform/mesh_renderer.h"
#include "platform/render/mesh_filter.h"
#include "presentation/btn_anim.h"
#include "presentation/make_noise.h"
#include "presentation/turn_obj.h"
#include "presentation/water_plane_gen.h"

namespace {

TEST(WaterPlaneGen, TwoByTwoPlaneWithOneCell) {
  auto mesh = WaterPlaneGen::BuildPlane(1, 2);
  std::vector<glm::vec3> expected{{-1, 0, -1}, {-1, 0, 1}, {1, 0, -1}, {1, 0, 1}};
  EXPECT_EQ(mesh->vertices, expected);
  // A vertex has the index x * 2 + z. Both triangles wind so that their front faces up, in line
  // with the normals.
  EXPECT_EQ(mesh->triangles, (std::vector<int>{3, 2, 0, 0, 1, 3}));
  EXPECT_EQ(mesh->uv[3], glm::vec2(1, 1));
  for (const glm::vec3& n : mesh->normals) EXPECT_EQ(n, glm::vec3(0, 1, 0));
}

TEST(WaterPlaneGen, GridSizesGiveEveryCellTwoTrianglesInRange) {
  struct Case {
    int grid;
    // A grid of n cells a side has (n + 1)² vertices and 2n² triangles: 16 gives 17 * 17 = 289 and
    // 2 * 256 = 512.
    size_t vertices, triangles;
  } cases[] = {{16, 289, 512}, {3, 16, 18}, {0, 4, 2}};  // 0 falls back to one cell
  for (const Case& c : cases) {
    auto mesh = WaterPlaneGen::BuildPlane(c.grid, 1);
    EXPECT_EQ(mesh->vertices.size(), c.vertices) << c.grid;
    EXPECT_EQ(mesh->triangles.size(), c.triangles * 3) << c.grid;
    for (int i : mesh->triangles) EXPECT_LT(i, static_cast<int>(mesh->vertices.size())) << c.grid;
  }
}

class WaterVisuals : public fixture::GameFixture {
 protected:
  // A water plane with noise, a turning decoration and a popping button.
  void BootWithVisuals(float delay = 0) {
    Boot([this, delay](Scene& s) {
      SceneObject* tile = s.CreateObject("tile");
      water = WaterPlaneGen::AddSurface(*tile, 1, 4, 3, glm::vec4(0.3f, 0.6f, 1, 0.8f), 0);
      mill = s.CreateObject("mill");
      mill->AddComponent<TurnObj>();
      btn = s.CreateObject("btn");
      btn->transform.SetLocalScale(glm::vec3(0.5f));
      btn->AddComponent<BtnAnim>()->delayTime = delay;
    });
  }
  // Returns a copy, so a surface saved earlier stays as it was while the mesh moves on.
  std::vector<glm::vec3> Surface() { return water->GetComponent<MeshFilter>()->mesh->vertices; }

  SceneObject* water = nullptr;
  SceneObject* mill = nullptr;
  SceneObject* btn = nullptr;
};

TEST_F(WaterVisuals, WaterStartsFlatAndMovesOnlyDuringPlay) {
  BootWithVisuals();
  std::vector<glm::vec3> flat = Surface();
  // Four cells a side make 5 * 5 vertices.
  ASSERT_EQ(flat.size(), 25u);
  for (const glm::vec3& v : flat) EXPECT_FLOAT_EQ(v.y, flat[0].y);
  StepGameSeconds(1);  // the title screen: no run yet
  EXPECT_EQ(Surface(), flat);

  GM().gameStart = true;
  StepGameSeconds(1);
  std::vector<glm::vec3> moving = Surface();
  EXPECT_NE(moving, flat);
  for (size_t i = 0; i < moving.size(); ++i) {
    // The noise moves points up and down only; x and z must stay exactly equal.
    EXPECT_EQ(moving[i].x, flat[i].x);
    EXPECT_EQ(moving[i].z, flat[i].z);
  }
  // Either flag alone must hold the surface still, so they are set one at a time.
  for (bool* stop : {&GM().gamePaused, &GM().gameOver}) {
    *stop = true;
    std::vector<glm::vec3> held = Surface();
    StepGameSeconds(0.5);
    EXPECT_EQ(Surface(), held);
    *stop = false;
  }
}

TEST_F(WaterVisuals, DecorationTurnsAboutItsOwnXAxis) {
  BootWithVisuals();
  // Turned by 90 degrees first, so that the object's x axis differs from the world's and a turn
  // about the wrong one would show.
  mill->transform.SetLocalEulerAngles({0, 90, 0});
  glm::vec3 up = mill->transform.Up();
  StepGameSeconds(1);
  // 20 degrees a second about the object's own x (here world -z).
  float angle = glm::degrees(std::acos(glm::clamp(glm::dot(up, mill->transform.Up()), -1.0f, 1.0f)));
  EXPECT_NEAR(angle, 20, 1.0f);
  EXPECT_NEAR(glm::dot(mill->transform.Right(), glm::vec3(0, 0, -1)), 1, 1e-4);
}

TEST_F(WaterVisuals, ButtonPopsInAfterItsDelayAndEndsAtItsSize) {
  BootWithVisuals(0.5f);
  StepGameSeconds(0.4);
  EXPECT_EQ(btn->transform.LocalScale(), glm::vec3(0.5f));  // untouched during the wait
  // 0.55 seconds in all, 0.05 into the growth.
  StepGameSeconds(0.15);
  // Growing from nothing: a frame or two in, it is far below its size.
  float growing = btn->transform.LocalScale().x;
  EXPECT_GT(growing, 0);
  EXPECT_LT(growing, 0.4f);
  StepGameSeconds(0.5);
  // The button ends at 1, not at the 0.5 it was given before the pop.
  EXPECT_EQ(btn->transform.LocalScale(), glm::vec3(1));
}

}  // namespace
