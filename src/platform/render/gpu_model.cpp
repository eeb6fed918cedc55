#include "platform/render/gpu_model.h"

#include <cstddef>

GpuModel::~GpuModel() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GpuModel::Upload(const ModelData& model) {
  if (!vao_) glGenVertexArrays(1, &vao_);
  if (!vbo_) glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, model.vertices.size() * sizeof(ModelVertex), model.vertices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(ModelVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, color)));
  for (GLuint a = 3; a <= 7; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  vertexCount_ = static_cast<int>(model.vertices.size());
}

void GpuModel::Draw(GLuint instances, size_t offset, int count) const {
  if (!vao_ || vertexCount_ == 0 || count <= 0) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  for (GLuint column = 0; column < 5; ++column)
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, kInstanceBytes,
                          reinterpret_cast<void*>(offset + column * 4 * sizeof(float)));
  glDrawArraysInstanced(GL_TRIANGLES, 0, vertexCount_, count);
}
