#pragma once
#include <cstdint>
#include <vector>

// Base of everything a Ref<T> can point at. Each live object owns a slot in a
// global handle table; the slot's generation changes when the object dies, so
// stale handles resolve to nothing instead of dangling.
class EngineObject {
 public:
  EngineObject();
  virtual ~EngineObject();
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;

  uint32_t HandleIndex() const { return index_; }
  uint32_t HandleGeneration() const { return generation_; }

  // Inline: every Ref read comes through here.
  static EngineObject* Resolve(uint32_t index, uint32_t generation) {
    if (index == 0 || index >= slots_.size()) return nullptr;
    const HandleSlot& slot = slots_[index];
    return slot.generation == generation ? slot.object : nullptr;
  }

 private:
  struct HandleSlot {
    EngineObject* object = nullptr;
    uint32_t generation = 1;
  };
  // Index 0 is never used: it means "empty". Constant-initialised, so
  // objects made during static initialisation find it ready.
  static inline std::vector<HandleSlot> slots_;
  static inline std::vector<uint32_t> freeList_;

  uint32_t index_;
  uint32_t generation_;
};
