/*
 * Collects instance data in a CPU copy and sends it to a single GL buffer. Write needs a region
 * already placed through Rooms(), because End() sizes the copy and region.first gives the offset.
 * Writes widen one dirty range, which Upload sends and then empties.
 */
#include "platform/render/instance_arena.h"

#include <algorithm>
#include <cstring>

InstanceArena::~InstanceArena() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

void InstanceArena::Write(const Region& region, const void* instances, size_t count) {
  if (count == 0) return;
  size_t end = rooms_.End();
  if (staging_.size() < end * instanceBytes_) staging_.resize(end * instanceBytes_);
  std::memcpy(staging_.data() + region.first * instanceBytes_, instances, count * instanceBytes_);
  // One range covers all writes: 0..3 and 16..20 become 0..20, gap included.
  dirtyFrom_ = std::min(dirtyFrom_, region.first);
  dirtyTo_ = std::max(dirtyTo_, region.first + count);
}

void InstanceArena::Upload() {
  if (!buffer_) glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  size_t end = rooms_.End();
  if (end > capacity_) {
    // A new store under the same name: vertex arrays pointing into it stay valid.
    capacity_ = std::max(end, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * instanceBytes_), nullptr, GL_DYNAMIC_DRAW);
  }
  if (dirtyFrom_ < dirtyTo_)
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(dirtyFrom_ * instanceBytes_),
                    static_cast<GLsizeiptr>((dirtyTo_ - dirtyFrom_) * instanceBytes_),
                    staging_.data() + dirtyFrom_ * instanceBytes_);
  dirtyFrom_ = SIZE_MAX, dirtyTo_ = 0;
}

void InstanceArena::ReleaseGpu() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
  buffer_ = 0;
  capacity_ = 0;
  // Starts a new layout number, so Place treats regions handed out earlier as stale.
  rooms_.Restart();
}
