/*
 * Draws many copies of one model with a single instanced call. Upload comes first, since both draw
 * calls return early without vertices. Draw copies the instances into the model's own buffer,
 * while DrawFrom reads them from a buffer the caller filled. Both vertex arrays share vbo_, so a
 * repeated Upload serves either path.
 */
#include "platform/render/gpu_model.h"

#include <algorithm>

// The GL context must still be current here.
GpuModel::~GpuModel() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (placedVao_) glDeleteVertexArrays(1, &placedVao_);
}

void GpuModel::PointVertices() {
  const GLsizei stride = sizeof(ModelVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, normal)));
  glEnableVertexAttribArray(2);
  // Normalised: colour bytes 0 to 255 reach the shader as 0 to 1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, color)));
}

void GpuModel::PointInstances(size_t offset) {
  // Locations 3 to 6 take the matrix columns and 7 the tint, which starts 64 bytes into the
  // 80-byte instance. The divisor of 1 advances them once per instance instead of once per vertex.
  for (GLuint column = 0; column < 5; ++column) {
    glEnableVertexAttribArray(3 + column);
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, kInstanceBytes,
                          reinterpret_cast<void*>(offset + column * 4 * sizeof(float)));
    glVertexAttribDivisor(3 + column, 1);
  }
}

void GpuModel::Upload(const ModelData& model) {
  if (!vao_) glGenVertexArrays(1, &vao_);
  if (!vbo_) glGenBuffers(1, &vbo_);
  if (!instanceBuffer_) glGenBuffers(1, &instanceBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, model.vertices.size() * sizeof(ModelVertex), model.vertices.data(), GL_STATIC_DRAW);
  PointVertices();
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // The vertex array records the buffer's name, not its storage, so it can be pointed at the
  // buffer while that is still empty, and Draw can enlarge the buffer without pointing again.
  PointInstances(0);
  glBindVertexArray(0);
  vertexCount_ = static_cast<int>(model.vertices.size());
}

void GpuModel::Draw(const void* instances, int count) {
  if (!vao_ || vertexCount_ == 0 || count <= 0) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  size_t bytes = static_cast<size_t>(count) * kInstanceBytes;
  if (bytes > instanceCapacity_) {
    // At least doubling keeps reallocations rare: with room for 10 instances (800 bytes), an
    // eleventh needs 880 and the buffer grows to 1600.
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances);
  glDrawArraysInstanced(GL_TRIANGLES, 0, vertexCount_, count);
}

void GpuModel::DrawFrom(GLuint buffer, size_t offset, int count) {
  if (!vao_ || vertexCount_ == 0 || count <= 0) return;
  // A vertex array remembers one place only, so a new buffer or offset means pointing again.
  // Drawing from the same place as last time just binds it.
  if (!placedVao_ || placedBuffer_ != buffer || placedOffset_ != offset) {
    if (!placedVao_) glGenVertexArrays(1, &placedVao_);
    glBindVertexArray(placedVao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    PointVertices();
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    PointInstances(offset);
    placedBuffer_ = buffer;
    placedOffset_ = offset;
  } else {
    glBindVertexArray(placedVao_);
  }
  glDrawArraysInstanced(GL_TRIANGLES, 0, vertexCount_, count);
}
