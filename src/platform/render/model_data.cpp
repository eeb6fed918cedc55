/*
 * Computes the box around a model's vertices, starting from the first one so the origin is not
 * drawn in.
 */
#include "platform/render/model_data.h"

#include <algorithm>

void ModelData::UpdateBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = glm::vec3(0);
    return;
  }
  boundsMin = boundsMax = vertices.front().position;
  for (const auto& v : vertices) {
    boundsMin = glm::min(boundsMin, v.position);
    boundsMax = glm::max(boundsMax, v.position);
  }
}
