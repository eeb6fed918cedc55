#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

// One vertex of a flat-shaded model: position, face normal, colour.
struct ModelVertex {
  glm::vec3 position;
  glm::vec3 normal;
  uint8_t color[4];
};

// The triangles of one library model (three vertices each, no index buffer:
// every face keeps its own normal for the low-poly look).
struct ModelData {
  std::vector<ModelVertex> vertices;
  glm::vec3 boundsMin{0};
  glm::vec3 boundsMax{0};
  bool transparent = false;  // some part is drawn see-through

  void UpdateBounds();
};
