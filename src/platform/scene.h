#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/object_template.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

class Component;
class Engine;

// Owns every SceneObject of the running scene and drives their lifecycle.
class Scene {
 public:
  explicit Scene(Engine& engine) : engine_(engine) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& GetEngine() const { return engine_; }
  const std::string& Name() const { return name_; }

  // A new empty object, live at once unless a build is running.
  SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);
  SceneObject* Instantiate(const ObjectTemplate& recipe, const glm::vec3& position = glm::vec3(0),
                           const glm::quat& rotation = glm::quat(1, 0, 0, 0), SceneObject* parent = nullptr);
  // Deferred to the end of the frame, or `delay` game seconds later.
  void Destroy(SceneObject* object, float delay = 0);
  void DontDestroyOnLoad(SceneObject* object);
  bool IsKeptOnLoad(const SceneObject* object) const;

  // Holds lifecycle calls back while a scene or template is assembled; the
  // outermost EndBuild brings every object made meanwhile to life.
  void BeginBuild();
  void EndBuild();

  const std::vector<SceneObject*>& Roots() const { return roots_; }
  // An object by name, or a slash-separated path from a root.
  SceneObject* Find(const std::string& path) const;
  // Every object with that name, in creation order.
  std::vector<SceneObject*> FindAll(const std::string& name) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (o->IsDestroyed() || (!includeInactive && !o->ActiveInHierarchy())) continue;
      for (const auto& c : o->Components())
        if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  size_t ObjectCount() const { return objects_.size(); }
  // Every MeshRenderer, MeshFilter, LineRenderer, SpriteRenderer and Canvas of
  // the scene's objects, active or not, in the order FindObjectsOfType gives
  // (objects in creation order, each one's components in order): what the
  // renderer draws from, without walking every object of the scene. Those of
  // destroyed objects leave with them at the end of the frame.
  struct Drawn {
    SceneObject* object;  // the component's, read without touching the component
    Component* component;
  };
  const std::vector<Drawn>& DrawnComponents() const { return drawn_; }

  // Frame phases, called by the engine in its documented order.
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void ProcessDestroys();
  // Replaces every object not kept across loads with the scene `builder` makes.
  // A builder that throws leaves no half-built scene: what it made is dropped
  // before anything of it came to life, and its message is returned (empty
  // when the scene was built).
  std::string Load(const std::string& name, const std::function<void(Scene&)>& builder);
  void Clear();

 private:
  friend class SceneObject;
  friend class Component;
  friend class Transform;
  void SetActive(SceneObject* object, bool active);
  void EnableTree(SceneObject* object);
  void DisableTree(SceneObject* object);
  // Puts the children of `o` on treeChildren_; returns where they start.
  size_t PushChildren(const SceneObject* o);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void ComponentAdded(Component* c);
  void MakeLive(SceneObject* object);
  void DestroyNow(SceneObject* object);
  void DestroyTree(SceneObject* object);
  void ListDrawn(Component* c);
  void AddToUpdates(Component* c);
  void RemoveFromUpdates(Component* c);
  static void Compact(std::vector<Component*>& list, int Component::*slot, bool Component::*unneeded);
  void Reparent(SceneObject* object, SceneObject* parent);
  void FreeDestroyed();
  void DiscardBuild();

  struct PendingDestroy {
    Ref<SceneObject> object;
    double due;
  };

  Engine& engine_;
  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  // The serial of each of objects_, which stay in creation order:
  // the dead are found among them without visiting the living.
  std::vector<uint64_t> objectSerials_;
  std::vector<SceneObject*> roots_;
  // Who gets Update and who LateUpdate, in the order they were enabled. A
  // component stays in the list of a call it turned out not to need until
  // the list is next compacted: most have one of the two, so each pass
  // touches only those that do.
  std::vector<Component*> updates_;
  std::vector<Component*> lateUpdates_;
  std::vector<Drawn> drawn_;
  std::vector<Ref<Component>> starts_;
  std::vector<PendingDestroy> destroys_;
  std::vector<Ref<SceneObject>> kept_;
  std::vector<SceneObject*> building_;
  // The children each EnableTree / DisableTree level walks, as they were
  // when it began (callbacks may re-parent them): one stack for every
  // level, so switching a tree on or off does not allocate.
  std::vector<SceneObject*> treeChildren_;
  int buildDepth_ = 0;
  size_t drawnFreed_ = 0;  // destroyed components drawn_ still holds
  uint64_t nextSerial_ = 0;
  std::vector<uint64_t> freed_;  // serials of destroyed objects objects_ still holds
  bool rootFreed_ = false;  // one of them was a root
};
