#pragma once
#include <cstddef>

#include "platform/render/gl.h"
#include "platform/render/model_data.h"

// A model's vertices on the GPU with the vertex layout of the lit shader,
// and a buffer of its own for the per-instance attributes (matrix, tint),
// which its vertex array points at once: a draw uploads the instances and
// draws, without pointing five attributes anew. Instances another buffer
// holds (the frame's InstanceArena) are drawn through a second vertex array.
class GpuModel {
 public:
  GpuModel() = default;
  ~GpuModel();
  GpuModel(const GpuModel&) = delete;
  GpuModel& operator=(const GpuModel&) = delete;

  void Upload(const ModelData& model);
  // Draws `count` instances of kInstanceBytes each, starting at `instances`.
  void Draw(const void* instances, int count);
  // Draws `count` instances already in `buffer` from byte `offset` on,
  // through a second vertex array that points there (anew only when the
  // place changes).
  void DrawFrom(GLuint buffer, size_t offset, int count);
  int VertexCount() const { return vertexCount_; }

  static constexpr size_t kInstanceBytes = sizeof(float) * 20;  // mat4 + tint

 private:
  // The vertex attributes of the bound vertex array, from the bound array buffer.
  static void PointVertices();
  // The instance attributes (matrix, tint) of the bound vertex array, from
  // byte `offset` of the bound array buffer on.
  static void PointInstances(size_t offset);

  GLuint vao_ = 0, vbo_ = 0, instanceBuffer_ = 0;
  GLuint placedVao_ = 0, placedBuffer_ = 0;
  size_t placedOffset_ = 0;
  size_t instanceCapacity_ = 0;
  int vertexCount_ = 0;
};
