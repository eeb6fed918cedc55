#pragma once
#include <cstdint>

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

  static EngineObject* Resolve(uint32_t index, uint32_t generation);

 private:
  uint32_t index_;
  uint32_t generation_;
};
