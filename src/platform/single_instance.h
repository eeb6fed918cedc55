#pragma once
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene.h"

// The one live instance of a controller component, as a weak handle: it reads
// as empty once that object is gone, also when its scene was unloaded without
// a Release. The controller claims it in Awake; a second object of the same
// kind finds it taken and destroys itself.
//
//   static inline SingleInstance<Foo> Inst;
//   void Foo::Awake() { Inst.Claim(this); }
//   void Foo::OnDestroy() { Inst.Release(this); }
template <class T>
class SingleInstance {
 public:
  // Registers `self` unless another live object holds the instance, in which
  // case `self`'s object is destroyed. True when `self` is the instance.
  bool Claim(T* self) {
    T* current = ref_.Get();
    if (current && current != self) {
      self->GetScene().Destroy(self->gameObject());
      return false;
    }
    ref_ = self;
    return true;
  }
  // Lets go of the instance if `self` holds it.
  void Release(const T* self) {
    if (ref_.Get() == self) ref_.Reset();
  }

  T* Get() const { return ref_.Get(); }
  T* operator->() const { return ref_.Get(); }
  // Reads like the pointer it resolves to: `if (Foo::Inst)`, `Foo* f = Foo::Inst;`.
  operator T*() const { return ref_.Get(); }

 private:
  Ref<T> ref_;
};
