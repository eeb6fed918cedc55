#pragma once
#include <cstddef>

#include "platform/render/gl.h"
#include "platform/render/model_data.h"

// A model's vertices on the GPU with the vertex layout of the lit shader,
// and a buffer of its own for the per-instance attributes (matrix, tint),
// which its vertex array points at once: a draw uploads the instances and
// draws, without pointing five attributes anew.
class GpuModel {
 public:
  GpuModel() = default;
  ~GpuModel();
  GpuModel(const GpuModel&) = delete;
  GpuModel& operator=(const GpuModel&) = delete;

  void Upload(const ModelData& model);
  // Draws `count` instances of kInstanceBytes each, starting at `instances`.
  void Draw(const void* instances, int count);
  int VertexCount() const { return vertexCount_; }

  static constexpr size_t kInstanceBytes = sizeof(float) * 20;  // mat4 + tint

 private:
  GLuint vao_ = 0, vbo_ = 0, instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;
  int vertexCount_ = 0;
};
