#include "platform/render/instance_arena.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr size_t kMinRoom = 16;
constexpr size_t kMinArena = 1024;
}  // namespace

InstanceArena::~InstanceArena() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

void InstanceArena::Place(Region& region, size_t count) {
  if (region.layout == layout_ && count <= region.room) return;
  // Half as much again as asked for, so a count that creeps up does not move every frame.
  region.room = std::max(kMinRoom, count + count / 2);
  region.first = end_;
  region.layout = layout_;
  end_ += region.room;
}

bool InstanceArena::Crowded(size_t frameRoom) const { return end_ > kMinArena && end_ > 4 * frameRoom; }

void InstanceArena::Restart() {
  ++layout_;
  end_ = 0;
}

void InstanceArena::Write(const Region& region, const void* instances, size_t count) {
  if (count == 0) return;
  if (staging_.size() < end_ * instanceBytes_) staging_.resize(end_ * instanceBytes_);
  std::memcpy(staging_.data() + region.first * instanceBytes_, instances, count * instanceBytes_);
  dirtyFrom_ = std::min(dirtyFrom_, region.first);
  dirtyTo_ = std::max(dirtyTo_, region.first + count);
}

void InstanceArena::Upload() {
  if (!buffer_) glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  if (end_ > capacity_) {
    // A new store under the same name: vertex arrays pointing into it stay valid.
    capacity_ = std::max(end_, capacity_ * 2);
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
  Restart();
}
