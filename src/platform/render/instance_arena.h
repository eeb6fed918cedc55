#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/gl.h"
#include "platform/render/instance_rooms.h"

// One GL buffer holding the instances of every model drawn in a frame, each
// model in a room of its own (InstanceRooms): a model's vertex array points
// at its room once, and a frame uploads all instances in one call instead of
// binding and filling a buffer per model.
class InstanceArena {
 public:
  using Region = InstanceRooms::Region;

  explicit InstanceArena(size_t instanceBytes) : instanceBytes_(instanceBytes) {}
  ~InstanceArena();
  InstanceArena(const InstanceArena&) = delete;
  InstanceArena& operator=(const InstanceArena&) = delete;

  InstanceRooms& Rooms() { return rooms_; }
  // Copies `count` instances into a placed region's part of the buffer.
  void Write(const Region& region, const void* instances, size_t count);
  // Sends what was written this frame to the GL buffer.
  void Upload();
  GLuint Buffer() const { return buffer_; }
  size_t ByteOffset(const Region& region) const { return region.first * instanceBytes_; }
  // The context is gone: the buffer name is dead and every region must be placed again.
  void ReleaseGpu();

 private:
  size_t instanceBytes_;
  InstanceRooms rooms_;
  GLuint buffer_ = 0;
  size_t capacity_ = 0;  // instances the GL buffer holds
  std::vector<uint8_t> staging_;
  size_t dirtyFrom_ = SIZE_MAX, dirtyTo_ = 0;  // instances written since the last upload
};
