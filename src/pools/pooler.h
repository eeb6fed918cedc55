/*
 * Builds tagged objects ahead of use, lends them out and takes them back. Awake must publish the
 * instance before Start fills the pools, because each new object enters its queue through the
 * static ReturnToPool. Spawning takes the front of the tag's queue and makes one more object when
 * none is free. An object's name is its tag and the only link back to its queue, so renaming a
 * pooled object breaks its return.
 */
#pragma once
#include <algorithm>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/component.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

// The shared body of the three object pools. Each pool is one scene object
// whose children are the pooled objects; a pooled object goes back to its
// queue from its own deactivation hook, so returning it is deactivating it.
// `Self` is the concrete pooler, which owns the static instance.
template <class Self>
class Pooler : public Component {
 public:
  struct Pool {
    std::string tag;
    TemplateRef templ;
    // Number made at start, not a limit: spawning grows the pool when its queue is empty.
    int size = 0;
  };

  // One per concrete pooler, since each Self gives a separate class.
  static inline Ref<Self> inst;

  std::vector<Pool> pools;
  // Objects made by this pooler, lent or free; entries of destroyed objects stay and read as null.
  std::vector<Ref<SceneObject>> spawnObjects;
  // Free objects only, by tag; a lent object is in no queue until it is deactivated.
  std::map<std::string, std::deque<Ref<SceneObject>>> poolDictionary;
  // Guidance appended to the start error of a template without a return hook.
  static inline const std::string INFO =
      " 오브젝트의 비활성화 훅(OnDisable)에서 ReturnToPool을 호출해 풀로 되돌리세요 (오브젝트당 한 번만). "
      "지연 호출(Invoke)을 예약한다면 같은 곳에서 취소하세요.";

  void Awake() override { inst = static_cast<Self*>(this); }
  void Start() override;

  static SceneObject* SpawnFromPool(const std::string& tag, const glm::vec3& position) {
    // glm::quat takes w first, so this is the identity rotation.
    return Instance()._SpawnFromPool(tag, position, glm::quat(1, 0, 0, 0));
  }
  static SceneObject* SpawnFromPool(const std::string& tag, const glm::vec3& position, const glm::quat& rotation) {
    return Instance()._SpawnFromPool(tag, position, rotation);
  }
  template <class T>
  static T* SpawnFromPool(const std::string& tag, const glm::vec3& position) {
    return SpawnFromPool<T>(tag, position, glm::quat(1, 0, 0, 0));
  }
  template <class T>
  static T* SpawnFromPool(const std::string& tag, const glm::vec3& position, const glm::quat& rotation) {
    SceneObject* obj = Instance()._SpawnFromPool(tag, position, rotation);
    if (T* c = obj->GetComponent<T>()) return c;
    // Deactivating runs the return hook, so the object is back in its queue before the throw.
    obj->SetActive(false);
    throw std::runtime_error("Component not found");
  }
  static std::vector<SceneObject*> GetAllPools(const std::string& tag) { return Instance().AllOfTag(tag); }
  template <class T>
  static std::vector<T*> GetAllPools(const std::string& tag) {
    std::vector<SceneObject*> objs = Instance().AllOfTag(tag);
    std::vector<T*> out;
    for (SceneObject* o : objs) {
      T* c = o->GetComponent<T>();
      // Only a first object without the component throws; a later one leaves a null entry, which
      // keeps the result aligned with the object list.
      if (!c && out.empty()) throw std::runtime_error("Component not found");
      out.push_back(c);
    }
    return out;
  }
  // Called by the return hooks. Quietly ignored once the pooler is gone
  // (scene teardown deactivates pooled objects after their pooler).
  static void ReturnToPool(SceneObject* obj);
  // Development diagnostic: logs the number of objects made per tag.
  static void GetSpawnObjectsInfo();

  void VisitFields(FieldVisitor& v) override;

 private:
  // Spawning and listing need a live pooler and throw without one, unlike ReturnToPool.
  static Self& Instance() {
    Self* s = inst.Get();
    if (!s) throw std::runtime_error("Pool instance doesn't exist.");
    return *s;
  }
  SceneObject* _SpawnFromPool(const std::string& tag, const glm::vec3& position, const glm::quat& rotation);
  SceneObject* CreateNewObject(const std::string& tag, const TemplateRef& templ);
  void ArrangePool(SceneObject* obj);
  std::vector<SceneObject*> AllOfTag(const std::string& tag);
  std::deque<Ref<SceneObject>>& QueueOf(const std::string& tag);
};

template <class Self>
void Pooler<Self>::Start() {
  spawnObjects.clear();
  poolDictionary.clear();
  for (const Pool& pool : pools) {
    // Creates the queue even for size 0, so that QueueOf knows the tag and a later spawn can grow
    // it.
    poolDictionary[pool.tag];
    for (int i = 0; i < pool.size; ++i) ArrangePool(CreateNewObject(pool.tag, pool.templ));
    // Checks the template's return hook by its effect: with size 5, one return per object leaves 5
    // queued, none leaves 0, and two per object leave 10. The last two cases are logged.
    size_t queued = poolDictionary[pool.tag].size();
    if (queued == 0)
      Log::Error(pool.tag + INFO);
    else if (queued != static_cast<size_t>(pool.size))
      Log::Error(pool.tag + "에 ReturnToPool이 중복됩니다");
  }
}

template <class Self>
std::deque<Ref<SceneObject>>& Pooler<Self>::QueueOf(const std::string& tag) {
  auto it = poolDictionary.find(tag);
  if (it == poolDictionary.end()) throw std::runtime_error("Pool with tag " + tag + " doesn't exist.");
  return it->second;
}

template <class Self>
SceneObject* Pooler<Self>::_SpawnFromPool(const std::string& tag, const glm::vec3& position,
                                          const glm::quat& rotation) {
  // This reference stays valid while a new object is pushed below, because the hook appends to the
  // same deque and map entries do not move.
  std::deque<Ref<SceneObject>>& queue = QueueOf(tag);
  // Objects destroyed behind the pool's back (never by the pool) are dropped.
  while (!queue.empty() && !queue.front()) queue.pop_front();
  if (queue.empty()) {
    for (const Pool& pool : pools)
      if (pool.tag == tag) {
        // The new object is not handed over directly: its deactivation in CreateNewObject queues
        // it, and the code below takes it from there. With size 3 and three objects out, a fourth
        // spawn makes a fourth object, which stays in the pool afterwards.
        ArrangePool(CreateNewObject(tag, pool.templ));
        break;
      }
  }
  // Reached when the hook did not queue the new object, or when no entry in pools has this tag.
  if (queue.empty()) throw std::runtime_error("Pool with tag " + tag + " has no free object: its template never returns to the pool.");
  SceneObject* obj = queue.front().Get();
  // Taken out before activation, so an object that deactivates itself at once goes to the back of
  // the queue instead of being listed twice.
  queue.pop_front();
  // Placed before activation, so enable hooks already see the new position and rotation.
  obj->transform.SetPositionAndRotation(position, rotation);
  obj->SetActive(true);
  return obj;
}

template <class Self>
SceneObject* Pooler<Self>::CreateNewObject(const std::string& tag, const TemplateRef& templ) {
  // An unset template is replaced by one built from the tag alone; the new object becomes a child
  // of the pooler.
  SceneObject* obj = gameObject()->GetScene().Instantiate(templ ? *templ : ObjectTemplate{tag, {}}, glm::vec3(0),
                                                         glm::quat(1, 0, 0, 0), gameObject());
  // Must come before SetActive(false): the return hook looks up the queue by this name.
  obj->name = tag;
  obj->SetActive(false);
  return obj;
}

template <class Self>
void Pooler<Self>::ArrangePool(SceneObject* obj) {
  Transform& parent = gameObject()->transform;
  int count = parent.ChildCount();
  bool found = false;
  for (int i = 0; i < count; ++i) {
    SceneObject* child = parent.GetChild(i);
    bool same = child->name == obj->name;
    if (i == count - 1 || (found && !same)) {
      obj->transform.SetSiblingIndex(i);
      // Clamped because the pooler may have children that spawnObjects does not list, which would
      // put the index past the end.
      size_t at = std::min(static_cast<size_t>(i), spawnObjects.size());
      spawnObjects.insert(spawnObjects.begin() + static_cast<long>(at), Ref<SceneObject>(obj));
      return;
    }
    found = found || same;
  }
}

template <class Self>
std::vector<SceneObject*> Pooler<Self>::AllOfTag(const std::string& tag) {
  // Called only for its check: an unknown tag throws instead of giving an empty list.
  QueueOf(tag);
  std::vector<SceneObject*> out;
  // Lent and free objects are both included; destroyed ones are skipped.
  for (const auto& r : spawnObjects)
    if (SceneObject* o = r.Get(); o && o->name == tag) out.push_back(o);
  return out;
}

template <class Self>
void Pooler<Self>::ReturnToPool(SceneObject* obj) {
  Self* self = inst.Get();
  if (!self || !obj) return;
  // Appending makes reuse first in, first out. Each call adds an entry, so a hook must call this
  // once per deactivation, or two spawns would receive the same object. A name without a queue
  // throws.
  self->QueueOf(obj->name).push_back(Ref<SceneObject>(obj));
}

template <class Self>
void Pooler<Self>::GetSpawnObjectsInfo() {
  Self& self = Instance();
  for (const Pool& pool : self.pools) {
    int n = 0;
    for (const auto& r : self.spawnObjects)
      if (r && r->name == pool.tag) ++n;
    Log::Info(pool.tag + " count : " + std::to_string(n));
  }
}

template <class Self>
void Pooler<Self>::VisitFields(FieldVisitor& v) {
  for (const Pool& pool : pools) {
    // Stays 0 before Start has built the queues.
    int free = 0;
    auto it = poolDictionary.find(pool.tag);
    if (it != poolDictionary.end()) free = static_cast<int>(it->second.size());
    v.Reference(("pool:" + pool.tag).c_str(), std::to_string(pool.size) + " made at start, " +
                                                  std::to_string(free) + " free");
  }
}
