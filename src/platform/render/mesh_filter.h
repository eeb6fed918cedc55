#pragma once
#include <memory>

#include "platform/component.h"
#include "platform/render/mesh.h"

// Holds the run-time mesh of an object. An object with a MeshFilter whose mesh
// has triangles is drawn from that mesh (tinted by its MeshRenderer's colour)
// instead of a model of the library.
class MeshFilter final : public Component {
 public:
  TD_COMPONENT(MeshFilter)
  std::shared_ptr<Mesh> mesh;

  void VisitFields(FieldVisitor& v) override {
    if (!mesh) return;
    v.Field("vertices", mesh->vertices);
    v.Field("normals", mesh->normals);
    v.Field("triangles", mesh->triangles);
  }
};
