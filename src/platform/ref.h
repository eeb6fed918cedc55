#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/engine_object.h"

// Weak handle to a SceneObject or Component. Reads as empty once the target
// has been destroyed, so holders never see a dangling pointer.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) {
      index_ = target->HandleIndex();
      generation_ = target->HandleGeneration();
    }
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const {
    EngineObject* o = EngineObject::Resolve(index_, generation_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  bool operator==(const Ref& o) const { return index_ == o.index_ && generation_ == o.generation_; }
  bool operator!=(const Ref& o) const { return !(*this == o); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  void Reset() { index_ = generation_ = 0; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};
