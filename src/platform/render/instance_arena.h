#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/gl.h"

// One GL buffer holding the instances of every model drawn in a frame, each
// model in a region of its own that stays put while its count fits: a model's
// vertex array points at its region once, and a frame uploads all instances
// in one call instead of binding and filling a buffer per model.
class InstanceArena {
 public:
  struct Region {
    size_t first = 0, room = 0;  // in instances
    uint32_t layout = 0;         // the arena layout it was placed in (0: never placed)
  };

  explicit InstanceArena(size_t instanceBytes) : instanceBytes_(instanceBytes) {}
  ~InstanceArena();
  InstanceArena(const InstanceArena&) = delete;
  InstanceArena& operator=(const InstanceArena&) = delete;

  // Gives `region` room for `count` instances, moving it when it has too
  // little or belongs to an older layout.
  void Place(Region& region, size_t count);
  // Once every region of the frame is placed: true when the regions left
  // behind take most of the arena, so the caller should Restart and place
  // the frame's regions again, packed.
  bool Crowded(size_t frameRoom) const;
  // Forgets every placement: regions are placed afresh from the start.
  void Restart();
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
  GLuint buffer_ = 0;
  size_t capacity_ = 0;  // instances the GL buffer holds
  size_t end_ = 0;       // instances handed out in this layout
  uint32_t layout_ = 1;
  std::vector<uint8_t> staging_;
  size_t dirtyFrom_ = SIZE_MAX, dirtyTo_ = 0;  // instances written since the last upload
};
