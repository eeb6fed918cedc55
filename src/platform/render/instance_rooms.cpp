#include "platform/render/instance_rooms.h"

#include <algorithm>

namespace {
constexpr size_t kMinRoom = 16;
constexpr size_t kMinBuffer = 1024;
}  // namespace

void InstanceRooms::Place(Region& region, size_t count) {
  if (region.layout == layout_ && count <= region.room) return;
  // Half as much again as asked for, so a count that creeps up does not move every frame.
  region.room = std::max(kMinRoom, count + count / 2);
  region.first = end_;
  region.layout = layout_;
  end_ += region.room;
}

bool InstanceRooms::Crowded(size_t frameRoom) const { return end_ > kMinBuffer && end_ > 4 * frameRoom; }

void InstanceRooms::Restart() {
  ++layout_;
  end_ = 0;
}
