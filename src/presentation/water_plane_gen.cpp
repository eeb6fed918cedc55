/*
 * Builds a flat grid mesh for its object and can also assemble a whole water surface around such a
 * grid. AddSurface creates the child object and sets the generator's values, and Start later turns
 * those values into a mesh. BuildPlane does the geometry and depends on nothing but its arguments.
 */
#include "presentation/water_plane_gen.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/render/mesh_filter.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "presentation/make_noise.h"

void WaterPlaneGen::Start() {
  // AddSurface has already added a filter; one is added here just for objects that lack it.
  filter = gameObject()->GetComponent<MeshFilter>();
  if (!filter) filter = gameObject()->AddComponent<MeshFilter>();
  filter->mesh = BuildPlane(gridSize, size);
}

std::shared_ptr<Mesh> WaterPlaneGen::BuildPlane(int n, float s) {
  if (n < 1) {
    Log::Warning("WaterPlaneGen: gridSize " + std::to_string(n) + " is below 1, using 1");
    n = 1;
  }
  auto mesh = std::make_shared<Mesh>();
  std::vector<glm::vec3> vertices, normals;
  std::vector<glm::vec2> uv;
  // A row of n cells has n + 1 corners, so vertex (i, j) has the index i * side + j.
  const int side = n + 1;
  vertices.reserve(side * side);
  for (int i = 0; i <= n; ++i) {
    for (int j = 0; j <= n; ++j) {
      float fi = static_cast<float>(i) / n, fj = static_cast<float>(j) / n;
      vertices.emplace_back(-s / 2 + fi * s, 0.0f, -s / 2 + fj * s);
      normals.emplace_back(0.0f, 1.0f, 0.0f);
      uv.emplace_back(fi, fj);
    }
  }
  std::vector<int> triangles;
  triangles.reserve(n * n * 6);
  // Every vertex but those of the last row and the last of each row starts a cell.
  for (int k = 0; k < n * side; ++k) {
    if ((k + 1) % side == 0) continue;
    // Two triangles per cell, both wound to face up like the normals. With n = 2, cell 0 gives 4,
    // 3, 0 and 0, 1, 4.
    triangles.insert(triangles.end(), {k + n + 2, k + n + 1, k, k, k + 1, k + n + 2});
  }
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetUV(std::move(uv));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

SceneObject* WaterPlaneGen::AddSurface(SceneObject& parent, float size, int gridSize, float power,
                                       const glm::vec4& tint, float height) {
  SceneObject* water = parent.GetScene().CreateObject("water", &parent);
  water->transform.SetLocalPosition(glm::vec3(0, height, 0));
  water->AddComponent<MeshFilter>();
  water->AddComponent<MeshRenderer>()->color = tint;
  auto* gen = water->AddComponent<WaterPlaneGen>();
  // Start reads both values, so they have to be set before it runs.
  gen->size = size;
  gen->gridSize = gridSize;
  // After the plane generator, so the plane exists when the noise starts.
  water->AddComponent<MakeNoise>()->power = power;
  return water;
}

void WaterPlaneGen::VisitFields(FieldVisitor& v) {
  v.Field("size", size);
  v.Field("gridSize", gridSize);
}
