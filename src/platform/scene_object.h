#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/engine_object.h"
#include "platform/transform.h"

class Scene;

// An object of the scene: a name, a tag, an active flag, a transform and the
// components that give it behaviour. Owned by its Scene; everyone else holds
// Ref<SceneObject>.
class SceneObject : public EngineObject {
 public:
  SceneObject(Scene* scene, std::string name);
  ~SceneObject() override;

  std::string name;
  std::string tag;

 private:
  // Right before the transform, so that a step of ActiveInHierarchy mostly
  // reads the flag and the parent link from one cache line.
  bool activeSelf_ = true;
  bool live_ = false;       // lifecycle calls are running for this object
  bool destroyed_ = false;  // destroy has run; memory is freed at frame end

 public:
  Transform transform{this};

  Scene& GetScene() const { return *scene_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  // Deactivating runs OnDisable down the tree and stops the routines of its
  // components; activating runs Awake (first time) and OnEnable.
  void SetActive(bool active);

  // Adds a component. On a live, active object its Awake and OnEnable run at
  // once; inside a template or scene build they run when the build ends.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* c = owned.get();
    Attach(std::move(owned));
    return c;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first, this object first, children in order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (SceneObject* child : transform.Children())
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->transform.Parent())
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Slash-separated path from the root, for messages and automation.
  std::string Path() const;
  bool IsLive() const { return live_; }
  bool IsDestroyed() const { return destroyed_; }

 private:
  friend class Scene;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    for (SceneObject* child : transform.Children()) child->CollectInChildren(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> component);

  Scene* scene_;
  std::vector<std::unique_ptr<Component>> components_;
  uint64_t serial_ = 0;  // creation order in the scene: the order of Scene::objects_
};
