#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ref.h"

class SceneObject;

// A reference field (a Ref<T> or a list of them) seen without its type: the
// objects it holds, and a way to point it at objects found by name. A
// Ref<SceneObject> holds the object itself; a Ref<T> of a component holds
// that object's T.
class RefSlot {
 public:
  virtual ~RefSlot() = default;
  virtual bool IsList() const = 0;
  // How many entries a list must hold; -1 when it takes as many as exist.
  virtual int Count() const = 0;
  // What the field holds, one object per entry (null for an empty entry).
  virtual std::vector<SceneObject*> Objects() const = 0;
  // Empties the field.
  virtual void Clear() = 0;
  // Points the field (or the list's next entry) at `o`; false when `o` lacks the type the field holds.
  virtual bool Add(SceneObject* o) = 0;
  // The held type, for messages ("Text", "Button", "object").
  virtual const char* TargetType() const = 0;
};

// Components list their public fields through this visitor so tools can read
// and write them by name (automation `inspect` / `set`, the snapshot), the
// scene wires authored references by name and content fills authored values.
// Every overload has a do-nothing default so a visitor handles only the kinds
// it cares about.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Field(const char* name, bool& v) { (void)name, (void)v; }
  virtual void Field(const char* name, int& v) { (void)name, (void)v; }
  virtual void Field(const char* name, float& v) { (void)name, (void)v; }
  virtual void Field(const char* name, std::string& v) { (void)name, (void)v; }
  virtual void Field(const char* name, glm::vec2& v) { (void)name, (void)v; }
  virtual void Field(const char* name, glm::vec3& v) { (void)name, (void)v; }
  virtual void Field(const char* name, glm::vec4& v) { (void)name, (void)v; }
  virtual void Field(const char* name, std::vector<int>& v) { (void)name, (void)v; }
  virtual void Field(const char* name, std::vector<float>& v) { (void)name, (void)v; }
  virtual void Field(const char* name, std::vector<bool>& v) { (void)name, (void)v; }
  virtual void Field(const char* name, std::vector<std::string>& v) { (void)name, (void)v; }
  virtual void Field(const char* name, std::vector<glm::vec3>& v) { (void)name, (void)v; }
  // Grids indexed [x][z] (a board); a cell of the int-list grid holds a set of numbers.
  virtual void Field(const char* name, std::vector<std::vector<bool>>& v) { (void)name, (void)v; }
  virtual void Field(const char* name, std::vector<std::vector<int>>& v) { (void)name, (void)v; }
  virtual void Field(const char* name, std::vector<std::vector<std::vector<int>>>& v) { (void)name, (void)v; }
  // An authored reference to other objects, wired by name when the scene is built.
  virtual void Reference(const char* name, RefSlot& slot) { (void)name, (void)slot; }
  // A reference the game sets while it runs, shown by name; read-only.
  virtual void Reference(const char* name, const std::string& targetName) { (void)name, (void)targetName; }

  // Registers an authored reference: `v.Ref("goldText", goldText)`.
  template <class T>
  void Ref(const char* name, ::Ref<T>& field);
  // A list of them, wired from the objects `name`0, `name`1, ...: exactly
  // `count` of them, or as many as exist when count is -1.
  template <class T>
  void Ref(const char* name, std::vector<::Ref<T>>& field, int count = -1);
};

namespace field_slot {

template <class T>
const char* TypeOf() {
  if constexpr (std::is_same_v<T, SceneObject>) {
    return "object";
  } else if constexpr (requires { T::kTypeName; }) {
    return T::kTypeName;
  } else {
    return "component";
  }
}

// `Obj` stays a template parameter so SceneObject need only be complete
// where a component registers its fields.
template <class T, class Obj>
T* Target(Obj* o) {
  if constexpr (std::is_same_v<T, Obj>) {
    return o;
  } else {
    return o ? o->template GetComponent<T>() : nullptr;
  }
}

template <class T, class Obj = SceneObject>
Obj* ObjectOf(const ::Ref<T>& r) {
  T* t = r.Get();
  if constexpr (std::is_same_v<T, Obj>) {
    return t;
  } else {
    return t ? t->gameObject() : nullptr;
  }
}

template <class T>
class One : public RefSlot {
 public:
  explicit One(::Ref<T>& field) : field_(field) {}
  bool IsList() const override { return false; }
  int Count() const override { return 1; }
  std::vector<SceneObject*> Objects() const override { return {ObjectOf(field_)}; }
  void Clear() override { field_.Reset(); }
  bool Add(SceneObject* o) override {
    T* t = Target<T>(o);
    field_ = t;
    return t != nullptr;
  }
  const char* TargetType() const override { return TypeOf<T>(); }

 private:
  ::Ref<T>& field_;
};

template <class T>
class List : public RefSlot {
 public:
  List(std::vector<::Ref<T>>& field, int count) : field_(field), count_(count) {}
  bool IsList() const override { return true; }
  int Count() const override { return count_; }
  std::vector<SceneObject*> Objects() const override {
    std::vector<SceneObject*> out;
    for (const ::Ref<T>& r : field_) out.push_back(ObjectOf(r));
    return out;
  }
  void Clear() override { field_.clear(); }
  bool Add(SceneObject* o) override {
    T* t = Target<T>(o);
    if (t) field_.push_back(t);
    return t != nullptr;
  }
  const char* TargetType() const override { return TypeOf<T>(); }

 private:
  std::vector<::Ref<T>>& field_;
  int count_;
};

}  // namespace field_slot

template <class T>
void FieldVisitor::Ref(const char* name, ::Ref<T>& field) {
  field_slot::One<T> slot(field);
  Reference(name, slot);
}

template <class T>
void FieldVisitor::Ref(const char* name, std::vector<::Ref<T>>& field, int count) {
  field_slot::List<T> slot(field, count);
  Reference(name, slot);
}
