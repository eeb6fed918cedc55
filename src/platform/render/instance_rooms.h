#pragma once
#include <cstddef>
#include <cstdint>

// Where each model's instances sit in a buffer shared by all models: a model
// keeps its room while its count fits, so whatever points at the room (a
// vertex array) is set up once; rooms too small or from an older layout are
// placed anew at the end.
class InstanceRooms {
 public:
  struct Region {
    size_t first = 0, room = 0;  // in instances
    uint32_t layout = 0;         // the layout it was placed in (0: never placed)
  };

  // Gives `region` room for `count` instances, moving it when it has too
  // little or belongs to an older layout.
  void Place(Region& region, size_t count);
  // Once every region of the frame is placed, with `frameRoom` the rooms of
  // those: true when rooms left behind take most of the buffer, so the caller
  // should Restart and place the frame's regions again, packed.
  bool Crowded(size_t frameRoom) const;
  // Forgets every placement: regions are placed afresh from the start.
  void Restart();
  // Instances handed out in this layout: the size the buffer must have.
  size_t End() const { return end_; }

 private:
  size_t end_ = 0;
  uint32_t layout_ = 1;
};
