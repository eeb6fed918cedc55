#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/engine_object.h"
#include "platform/field_visitor.h"
#include "platform/timed_routine.h"

class SceneObject;
class Transform;
class Scene;
struct PointerEventData;

// Behaviour attached to a SceneObject. Lifecycle, in order: Awake (once),
// OnEnable, Start (once, before the first Update), Update / LateUpdate every
// frame while active and enabled, OnDisable, OnDestroy (once).
class Component : public EngineObject {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject* gameObject() const { return object_; }
  Transform& transform() const;
  Scene& GetScene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A class that keeps these as they are never needs them called: the
  // first call tells the scene so, and it skips them from then on.
  virtual void Update() { noUpdate_ = true; }
  virtual void LateUpdate() { noLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Pointer handlers, called on components of an object whose collider (or
  // UI element) was hit by the pointer.
  virtual void OnPointerDown(const PointerEventData& e) { (void)e; }
  virtual void OnPointerDrag(const PointerEventData& e) { (void)e; }
  virtual void OnPointerUp(const PointerEventData& e) { (void)e; }
  virtual void OnPointerClick(const PointerEventData& e) { (void)e; }

  // Public fields for tools (automation `inspect` / `set`).
  virtual void VisitFields(FieldVisitor& v) { (void)v; }
  // The class name shown by tools.
  virtual const char* TypeName() const { return "Component"; }

  // Routines. Starting one runs it to its first wait at once. They stop when
  // the object is deactivated or destroyed.
  RoutineId StartRoutine(TimedRoutine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines();

  // Timers on game time. They keep running while the object is inactive and
  // end when it is destroyed or cancelled. `key` names a timer for cancel.
  void Invoke(std::function<void()> fn, float delay, const std::string& key = "");
  void InvokeRepeating(std::function<void()> fn, float delay, float period, const std::string& key = "");
  void CancelInvoke();
  void CancelInvoke(const std::string& key);
  bool IsInvoking(const std::string& key) const;
  bool IsInvoking() const;

 private:
  friend class SceneObject;
  friend class Scene;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool destroyed_ = false;
  bool noUpdate_ = false;
  bool noLateUpdate_ = false;
  bool drawn_ = false;       // listed in the scene's DrawnComponents()
  int updateSlot_ = -1;      // index in the scene's update list; -1 when not listed
  int lateUpdateSlot_ = -1;  // the same in its late-update list
};

// `c` as a T, or nullptr. A final class is matched by its exact type, a
// pointer compare, where dynamic_cast searches the class tree: lookups of
// engine components run thousands of times a frame.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_final_v<T>) return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
  else return dynamic_cast<T*>(c);
}

// Declares the tool-visible type name of a component class. kTypeName is
// read only by reference wiring, so a component nothing references (one in an
// anonymous namespace) must not warn about it.
#define TD_COMPONENT(Name)                                          \
  [[maybe_unused]] static constexpr const char* kTypeName = #Name; \
  const char* TypeName() const override { return #Name; }
