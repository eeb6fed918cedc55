#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/render/mesh.h"

class MeshFilter;
class SceneObject;

// Builds a flat square grid mesh, centred on the object, when it starts.
class WaterPlaneGen : public Component {
 public:
  TD_COMPONENT(WaterPlaneGen)
  float size = 1;     // side length of the plane
  int gridSize = 16;  // cells per side
  MeshFilter* filter = nullptr;

  void Start() override;
  // The plane for `n` cells per side and side length `s`.
  static std::shared_ptr<Mesh> BuildPlane(int n, float s);
  // A moving water surface as a child of `parent` (a water tile): the plane,
  // its noise and a see-through tint. Returns the new child.
  static SceneObject* AddSurface(SceneObject& parent, float size, int gridSize, float power, const glm::vec4& tint,
                                 float height);
  void VisitFields(FieldVisitor& v) override;
};
