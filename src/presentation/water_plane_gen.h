#pragma once
#include <memory>

#include "platform/component.h"
#include "platform/render/mesh.h"

class MeshFilter;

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
  void VisitFields(FieldVisitor& v) override;
};
