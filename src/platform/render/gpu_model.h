#pragma once
#include "platform/render/gl.h"
#include "platform/render/model_data.h"

// A model's vertices on the GPU with the vertex layout of the lit shader;
// the per-instance attributes (matrix, tint) are pointed at the shared
// instance buffer for each draw.
class GpuModel {
 public:
  GpuModel() = default;
  ~GpuModel();
  GpuModel(const GpuModel&) = delete;
  GpuModel& operator=(const GpuModel&) = delete;

  void Upload(const ModelData& model);
  // Draws `count` instances whose data starts at byte `offset` of `instances`.
  void Draw(GLuint instances, size_t offset, int count) const;
  int VertexCount() const { return vertexCount_; }

  static constexpr size_t kInstanceBytes = sizeof(float) * 20;  // mat4 + tint

 private:
  GLuint vao_ = 0, vbo_ = 0;
  int vertexCount_ = 0;
};
