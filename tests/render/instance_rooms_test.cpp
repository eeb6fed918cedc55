#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/render/instance_rooms.h"

namespace {

// The rooms of one frame's regions never overlap and hold their counts.
void ExpectApart(const std::vector<InstanceRooms::Region>& regions, const std::vector<size_t>& counts,
                 const InstanceRooms& rooms) {
  for (size_t i = 0; i < regions.size(); ++i) {
    EXPECT_GE(regions[i].room, counts[i]);
    EXPECT_LE(regions[i].first + regions[i].room, rooms.End());
    for (size_t j = i + 1; j < regions.size(); ++j) {
      bool apart = regions[i].first + regions[i].room <= regions[j].first ||
                   regions[j].first + regions[j].room <= regions[i].first;
      EXPECT_TRUE(apart) << "regions " << i << " and " << j;
    }
  }
}

TEST(InstanceRooms, RoomsStayWhileTheyFitMoveWhenOutgrownAndPackWhenCrowded) {
  InstanceRooms rooms;
  std::vector<InstanceRooms::Region> regions(3);
  std::vector<size_t> counts = {10, 40, 1};
  for (size_t i = 0; i < regions.size(); ++i) rooms.Place(regions[i], counts[i]);
  ExpectApart(regions, counts, rooms);

  // Counts within their rooms: nothing moves.
  std::vector<InstanceRooms::Region> before = regions;
  counts = {12, 30, 0};
  for (size_t i = 0; i < regions.size(); ++i) rooms.Place(regions[i], counts[i]);
  for (size_t i = 0; i < regions.size(); ++i) EXPECT_EQ(regions[i].first, before[i].first);

  // One outgrows its room: it alone moves, past the others.
  counts = {200, 30, 0};
  for (size_t i = 0; i < regions.size(); ++i) rooms.Place(regions[i], counts[i]);
  EXPECT_NE(regions[0].first, before[0].first);
  EXPECT_EQ(regions[1].first, before[1].first);
  ExpectApart(regions, counts, rooms);

  // Models drawn once and no more leave their rooms behind; once those are
  // most of the buffer, packing afresh places the frame's regions again.
  std::vector<InstanceRooms::Region> once(100);
  for (auto& r : once) rooms.Place(r, 20);
  size_t frameRoom = 0;
  for (size_t i = 0; i < regions.size(); ++i) {
    rooms.Place(regions[i], counts[i]);
    frameRoom += regions[i].room;
  }
  EXPECT_FALSE(rooms.Crowded(frameRoom + once.size() * once[0].room));
  ASSERT_TRUE(rooms.Crowded(frameRoom));
  rooms.Restart();
  for (size_t i = 0; i < regions.size(); ++i) rooms.Place(regions[i], counts[i]);
  ExpectApart(regions, counts, rooms);
  size_t packed = 0;
  for (const auto& r : regions) packed += r.room;
  EXPECT_EQ(rooms.End(), packed);
}

}  // namespace
