/*
 * Gives each new object a handle slot, reusing freed ones first, and retires the slot on
 * destruction.
 */
#include "platform/engine_object.h"

EngineObject::EngineObject() {
  if (slots_.empty()) slots_.push_back(HandleSlot{});
  if (freeList_.empty()) {
    slots_.push_back(HandleSlot{});
    index_ = static_cast<uint32_t>(slots_.size() - 1);
  } else {
    index_ = freeList_.back();
    freeList_.pop_back();
  }
  slots_[index_].object = this;
  generation_ = slots_[index_].generation;
}

EngineObject::~EngineObject() {
  HandleSlot& slot = slots_[index_];
  slot.object = nullptr;
  // Outstanding handles carry the old number and stop matching once the slot is reused.
  ++slot.generation;
  freeList_.push_back(index_);
}
