#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

// A mesh built at run time (the water plane). Game code fills it through the
// setters; `version` changes with every write so the renderer knows when to
// upload it again.
struct Mesh {
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uv;
  std::vector<int> triangles;  // sub-mesh 0, three indices per triangle
  uint64_t version = 1;

  void SetVertices(std::vector<glm::vec3> v) { vertices = std::move(v), ++version; }
  void SetNormals(std::vector<glm::vec3> n) { normals = std::move(n), ++version; }
  void SetUV(std::vector<glm::vec2> t) { uv = std::move(t), ++version; }
  void SetTriangles(std::vector<int> t) { triangles = std::move(t), ++version; }
};
