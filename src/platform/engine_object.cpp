#include "platform/engine_object.h"

#include <vector>

namespace {
struct Slot {
  EngineObject* object = nullptr;
  uint32_t generation = 1;
};
struct HandleTable {
  std::vector<Slot> slots{Slot{}};  // index 0 is never used: it means "empty"
  std::vector<uint32_t> freeList;
};
HandleTable& Table() {
  static HandleTable table;
  return table;
}
}  // namespace

EngineObject::EngineObject() {
  HandleTable& t = Table();
  if (t.freeList.empty()) {
    t.slots.push_back(Slot{});
    index_ = static_cast<uint32_t>(t.slots.size() - 1);
  } else {
    index_ = t.freeList.back();
    t.freeList.pop_back();
  }
  t.slots[index_].object = this;
  generation_ = t.slots[index_].generation;
}

EngineObject::~EngineObject() {
  HandleTable& t = Table();
  Slot& slot = t.slots[index_];
  slot.object = nullptr;
  ++slot.generation;
  t.freeList.push_back(index_);
}

EngineObject* EngineObject::Resolve(uint32_t index, uint32_t generation) {
  HandleTable& t = Table();
  if (index == 0 || index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[index];
  return slot.generation == generation ? slot.object : nullptr;
}
