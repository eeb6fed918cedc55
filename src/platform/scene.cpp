/*
 * Runs the life of scene objects and their components, from creation through enabling, per-frame
 * calls and destruction to the release of memory. Objects made during a build gather in building_
 * and come to life together when the outermost EndBuild runs. Enabling a component lists it for
 * Start and the update passes; disabling leaves null holes in the update lists, so callbacks can
 * change the scene while a pass walks them. Destruction has two steps: DestroyNow runs callbacks
 * and marks the tree, then FreeDestroyed releases what was marked, so raw pointers stay usable in
 * between.
 */
#include "platform/scene.h"

#include <algorithm>
#include <utility>

#include "platform/callback_guard.h"
#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/line_renderer.h"
#include "platform/mesh_renderer.h"
#include "platform/render/mesh_filter.h"
#include "platform/sprite_renderer.h"

namespace {
// Decides what ListDrawn puts in drawn_. A component type missing here never reaches
// DrawnComponents().
bool IsDrawn(Component* c) {
  return ComponentAs<MeshRenderer>(c) || ComponentAs<MeshFilter>(c) || ComponentAs<LineRenderer>(c) ||
         ComponentAs<SpriteRenderer>(c) || ComponentAs<Canvas>(c);
}
}  // namespace

Scene::~Scene() { Clear(); }

SceneObject* Scene::CreateObject(const std::string& name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(this, name));
  SceneObject* o = objects_.back().get();
  o->serial_ = ++nextSerial_;
  objectSerials_.push_back(o->serial_);
  if (parent) {
    o->transform.parent_ = parent;
    o->transform.Touch();
    parent->transform.children_.push_back(o);
  } else {
    roots_.push_back(o);
  }
  // Below a parent that is not live yet the object waits as well, so it comes to life with the
  // batch instead of ahead of its parent.
  if (buildDepth_ > 0 || (parent && !parent->IsLive())) building_.push_back(o);
  else o->live_ = true;
  return o;
}

SceneObject* Scene::Instantiate(const ObjectTemplate& recipe, const glm::vec3& position, const glm::quat& rotation,
                                SceneObject* parent) {
  // The build is opened before the root exists, so Awake and OnEnable run only in EndBuild, when
  // children, position and rotation are set. The position and rotation passed in replace what the
  // recipe gave the root.
  BeginBuild();
  SceneObject* root = CreateObject(recipe.name, parent);
  Guarded("template build", [&] {
    if (recipe.build) recipe.build(*root);
  });
  root->transform.SetPosition(position);
  root->transform.SetRotation(rotation);
  EndBuild();
  return root;
}

void Scene::BeginBuild() { ++buildDepth_; }

void Scene::EndBuild() {
  if (--buildDepth_ > 0) return;
  // Moved out first: depth is 0 again, so a callback below that instantiates something fills
  // building_ with its own batch and finishes it without touching this one.
  std::vector<SceneObject*> made = std::move(building_);
  building_.clear();
  // Bring the whole batch to life first, then run the lifecycle from each
  // batch root (objects whose parent is not itself part of the batch).
  for (SceneObject* o : made) o->live_ = true;
  for (SceneObject* o : made) {
    SceneObject* p = o->transform.Parent();
    // If the batch is A with child B, plus C under an older object D, the lifecycle starts at A
    // and C; B is reached through A's EnableTree.
    bool batchRoot = !p || std::find(made.begin(), made.end(), p) == made.end();
    if (batchRoot && !o->destroyed_ && o->ActiveInHierarchy()) EnableTree(o);
  }
}

void Scene::ComponentAdded(Component* c) {
  SceneObject* o = c->object_;
  if (IsDrawn(c)) ListDrawn(c);
  // On an object still being built nothing runs here; the EnableTree started by EndBuild picks the
  // component up.
  if (o->live_ && o->ActiveInHierarchy()) EnableComponent(c);
}

void Scene::ListDrawn(Component* c) {
  c->drawn_ = true;
  // Mostly the newest object's; a component added to an older object goes
  // after everything of that object and the ones before it.
  uint64_t serial = c->object_->serial_;
  auto at = drawn_.end();
  // With drawn_ holding serials 1, 2, 2, 5, a component added to object 2 goes to index 3, behind
  // its siblings and before 5.
  if (!drawn_.empty() && drawn_.back().object->serial_ > serial)
    at = std::upper_bound(drawn_.begin(), drawn_.end(), serial,
                          [](uint64_t s, const Drawn& d) { return s < d.object->serial_; });
  drawn_.insert(at, {c->object_, c});
}

void Scene::SetActive(SceneObject* o, bool active) {
  if (o->destroyed_ || o->activeSelf_ == active) return;
  // Taken before the flag changes, since only a change of the effective state runs callbacks.
  // Switching a child under an inactive parent just stores the flag.
  bool wasActive = o->ActiveInHierarchy();
  o->activeSelf_ = active;
  if (!o->live_) return;
  if (wasActive && !active) DisableTree(o);
  if (!wasActive && o->ActiveInHierarchy()) EnableTree(o);
}

void Scene::EnableTree(SceneObject* o) {
  // Components are visited by index: a callback may add more.
  for (size_t i = 0; i < o->components_.size(); ++i) {
    if (!o->ActiveInHierarchy()) return;  // a callback switched the object off
    EnableComponent(o->components_[i].get());
  }
  size_t base = PushChildren(o);
  for (size_t i = base; i < treeChildren_.size(); ++i) {
    // Read by index and copied, because nested levels push onto the same vector and may move its
    // storage.
    SceneObject* child = treeChildren_[i];
    // Leaves the loop rather than the method, so that the resize below still pops this level's
    // children.
    if (!o->ActiveInHierarchy()) break;
    if (child->activeSelf_ && child->live_ && !child->destroyed_) EnableTree(child);
  }
  treeChildren_.resize(base);
}

void Scene::DisableTree(SceneObject* o) {
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    DisableComponent(c);
    // Comes after OnDisable, so routines that OnDisable starts for this component are stopped too.
    engine_.Routines().StopAll(c);
  }
  size_t base = PushChildren(o);
  for (size_t i = base; i < treeChildren_.size(); ++i)
    if (SceneObject* child = treeChildren_[i]; child->activeSelf_) DisableTree(child);
  treeChildren_.resize(base);
}

// Every deeper level pops what it pushed before returning, so the stack
// above `base` is this level's list throughout its loop.
size_t Scene::PushChildren(const SceneObject* o) {
  size_t base = treeChildren_.size();
  const std::vector<SceneObject*>& children = o->transform.children_;
  treeChildren_.insert(treeChildren_.end(), children.begin(), children.end());
  return base;
}

void Scene::EnableComponent(Component* c) {
  if (!c->enabled_ || c->enabledCalled_ || c->destroyed_) return;
  if (!c->awoken_) {
    // Set before the call, so that switching the object off and on inside Awake does not run Awake
    // again.
    c->awoken_ = true;
    Guarded("Awake", [&] { c->Awake(); });
    // Awake may have switched the object or component off, or a nested enable may have finished
    // the job already; going on would then call OnEnable wrongly or twice.
    if (!c->object_->ActiveInHierarchy() || !c->enabled_ || c->enabledCalled_) return;
  }
  c->enabledCalled_ = true;
  AddToUpdates(c);
  // A component switched off and on before its Start is queued twice; RunStarts skips the second
  // entry because started_ is set by then.
  if (!c->started_) starts_.push_back(Ref<Component>(c));
  Guarded("OnEnable", [&] { c->OnEnable(); });
}

void Scene::DisableComponent(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  RemoveFromUpdates(c);
  Guarded("OnDisable", [&] { c->OnDisable(); });
}

void Scene::AddToUpdates(Component* c) {
  // A slot of -1 means not listed. The two lists are checked separately, as Compact may have
  // dropped the component from just one of them.
  if (c->updateSlot_ < 0) {
    c->updateSlot_ = static_cast<int>(updates_.size());
    updates_.push_back(c);
  }
  if (c->lateUpdateSlot_ < 0) {
    c->lateUpdateSlot_ = static_cast<int>(lateUpdates_.size());
    lateUpdates_.push_back(c);
  }
}

void Scene::RemoveFromUpdates(Component* c) {
  // Leave a hole instead of reordering; holes are compacted once per frame.
  if (c->updateSlot_ >= 0) updates_[c->updateSlot_] = nullptr;
  if (c->lateUpdateSlot_ >= 0) lateUpdates_[c->lateUpdateSlot_] = nullptr;
  c->updateSlot_ = c->lateUpdateSlot_ = -1;
}

// Compacts the holes left by components switched off since the last pass,
// and drops those known not to need the call (enabled again, they are listed
// again until the next compaction drops them).
void Scene::Compact(std::vector<Component*>& list, int Component::*slot, bool Component::*unneeded) {
  // Keeps order while closing gaps: [A, null, B] becomes [A, B], and B's slot changes from 2 to 1.
  // The slots must follow each move, or RemoveFromUpdates would blank another component's entry.
  size_t w = 0;
  for (size_t r = 0; r < list.size(); ++r) {
    Component* c = list[r];
    if (!c) continue;
    if (c->*unneeded) {
      c->*slot = -1;
      continue;
    }
    c->*slot = static_cast<int>(w);
    list[w++] = c;
  }
  list.resize(w);
}

void Scene::RunStarts() {
  // Components enabled by a Start land in the emptied starts_ and wait for the next call.
  std::vector<Ref<Component>> due = std::move(starts_);
  starts_.clear();
  for (const Ref<Component>& ref : due) {
    Component* c = ref.Get();
    // One that is disabled now loses its place here, but EnableComponent queues it again because
    // started_ is still false.
    if (!c || c->started_ || !c->enabledCalled_) continue;
    c->started_ = true;
    Guarded("Start", [&] { c->Start(); });
  }
}

void Scene::RunUpdates() {
  Compact(updates_, &Component::updateSlot_, &Component::noUpdate_);
  size_t count = updates_.size();  // components enabled during Update wait a frame
  for (size_t i = 0; i < count; ++i) {
    Component* c = updates_[i];
    // Checked again for each call: an earlier Update may have disabled this component, leaving
    // null, and one that has not had its Start yet must wait.
    if (!c || !c->started_ || c->noUpdate_) continue;
    Guarded("Update", [&] { c->Update(); });
  }
}

void Scene::RunLateUpdates() {
  Compact(lateUpdates_, &Component::lateUpdateSlot_, &Component::noLateUpdate_);
  size_t count = lateUpdates_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = lateUpdates_[i];
    if (!c || !c->started_ || c->noLateUpdate_) continue;
    Guarded("LateUpdate", [&] { c->LateUpdate(); });
  }
}

void Scene::Destroy(SceneObject* object, float delay) {
  if (!object || object->destroyed_) return;
  // A negative delay counts as zero. At game time 12, a delay of 1.5 makes the object due at 13.5.
  destroys_.push_back({Ref<SceneObject>(object), engine_.GetTime().gameTime + std::max(0.0f, delay)});
}

void Scene::ProcessDestroys() {
  // Destroy callbacks may destroy more; keep going until nothing is due.
  for (int pass = 0; pass < 64; ++pass) {
    double now = engine_.GetTime().gameTime;
    std::vector<SceneObject*> due;
    auto isDue = [&](const PendingDestroy& d) {
      if (!d.object) return true;
      if (d.due > now + 1e-7) return false;
      // An object queued twice may be collected twice; DestroyNow returns at once for the second,
      // and the pointer holds because memory is released after the loop.
      due.push_back(d.object.Get());
      return true;
    };
    destroys_.erase(std::remove_if(destroys_.begin(), destroys_.end(), isDue), destroys_.end());
    if (due.empty()) break;
    for (SceneObject* o : due) DestroyNow(o);
  }
  FreeDestroyed();
}

void Scene::DestroyNow(SceneObject* o) {
  if (o->destroyed_) return;
  // Must come before DestroyTree: once destroyed_ is set, ActiveInHierarchy is false and OnDisable
  // would be skipped.
  if (o->ActiveInHierarchy() && o->live_) DisableTree(o);
  // Read before the parent link is cleared below, or a destroyed child would pass for a root.
  if (!o->transform.parent_) rootFreed_ = true;
  DestroyTree(o);
  // Roots leave roots_ in FreeDestroyed, in one pass for however many died.
  if (SceneObject* parent = o->transform.parent_) {
    auto& siblings = parent->transform.children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), o));
    o->transform.parent_ = nullptr;
    o->transform.Touch();
  }
}

void Scene::DestroyTree(SceneObject* o) {
  if (!o->destroyed_) freed_.push_back(o->serial_);
  o->destroyed_ = true;
  for (auto& owned : o->components_) {
    Component* c = owned.get();
    c->destroyed_ = true;
    if (c->drawn_) ++drawnFreed_;
    RemoveFromUpdates(c);
    engine_.Routines().StopAll(c);
    engine_.Timers().Cancel(c);
    // Only components that had Awake get OnDestroy, so a discarded build is dropped without
    // callbacks.
    if (c->awoken_) Guarded("OnDestroy", [&] { c->OnDestroy(); });
  }
  for (SceneObject* child : o->transform.children_) DestroyTree(child);
}

void Scene::FreeDestroyed() {
  if (freed_.empty()) return;
  // Taken first: a destructor that destroys more leaves it to the next pass.
  std::vector<uint64_t> freed;
  freed.swap(freed_);
  // The lists of raw pointers and refs are cleaned first, while the objects they look into still
  // exist.
  if (std::exchange(rootFreed_, false))
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [](SceneObject* o) { return o->destroyed_; }),
                 roots_.end());
  kept_.erase(
      std::remove_if(kept_.begin(), kept_.end(), [](const Ref<SceneObject>& r) { return !r || r->IsDestroyed(); }),
      kept_.end());
  if (drawnFreed_ > 0)
    drawn_.erase(std::remove_if(drawn_.begin(), drawn_.end(), [](const Drawn& d) { return d.object->destroyed_; }),
                 drawn_.end());
  drawnFreed_ = 0;
  // What dies is mostly young (bars, effects): only the stretch from the
  // oldest of the dead to the end is compacted, keeping the order, and by
  // the serials alone. The moves are those of a remove_if.
  std::sort(freed.begin(), freed.end());
  size_t first = static_cast<size_t>(std::lower_bound(objectSerials_.begin(), objectSerials_.end(), freed.front()) -
                                     objectSerials_.begin());
  size_t kept = first, dead = 0;
  for (size_t i = first; i < objects_.size(); ++i) {
    if (dead < freed.size() && objectSerials_[i] == freed[dead]) {
      ++dead;
      continue;
    }
    if (kept != i) {
      objects_[kept] = std::move(objects_[i]);
      objectSerials_[kept] = objectSerials_[i];
    }
    ++kept;
  }
  objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(kept), objects_.end());
  objectSerials_.resize(kept);
}

void Scene::Reparent(SceneObject* o, SceneObject* parent) {
  // The old parent selects the list to leave, so this is resolved before parent_ is overwritten.
  auto& from = o->transform.parent_ ? o->transform.parent_->transform.children_ : roots_;
  from.erase(std::remove(from.begin(), from.end(), o), from.end());
  o->transform.parent_ = parent;
  o->transform.Touch();
  (parent ? parent->transform.children_ : roots_).push_back(o);
}

void Scene::DontDestroyOnLoad(SceneObject* object) {
  if (!object) return;
  if (object->transform.Parent()) {
    Log::Warning("Only root objects can be kept across scene loads: " + object->Path());
    return;
  }
  if (!IsKeptOnLoad(object)) kept_.push_back(Ref<SceneObject>(object));
}

bool Scene::IsKeptOnLoad(const SceneObject* object) const {
  for (const auto& r : kept_)
    if (r.Get() == object) return true;
  return false;
}

SceneObject* Scene::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  if (slash != std::string::npos) {
    // Roots may share a name, so a failed search under one goes on to the next. "A/B/C" looks for
    // "B/C" below each root named "A".
    for (SceneObject* root : roots_)
      if (root->name == head && !root->destroyed_)
        if (SceneObject* found = root->transform.Find(path.substr(slash + 1))) return found;
    return nullptr;
  }
  for (const auto& o : objects_)
    if (o->name == path && !o->destroyed_) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Scene::FindAll(const std::string& name) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (o->name == name && !o->destroyed_) out.push_back(o.get());
  return out;
}

std::string Scene::Load(const std::string& name, const std::function<void(Scene&)>& builder) {
  // Collected first, since destroy callbacks may change roots_ during the second loop.
  std::vector<SceneObject*> doomed;
  for (SceneObject* root : roots_)
    if (!IsKeptOnLoad(root)) doomed.push_back(root);
  for (SceneObject* o : doomed) DestroyNow(o);
  destroys_.clear();
  FreeDestroyed();
  name_ = name;
  BeginBuild();
  std::string error;
  try {
    builder(*this);
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "unknown exception";
  }
  // Has to precede EndBuild, which would otherwise bring the half-built objects to life;
  // afterwards EndBuild finds building_ empty.
  if (!error.empty()) DiscardBuild();
  EndBuild();
  return error;
}

void Scene::DiscardBuild() {
  std::vector<SceneObject*> made = std::move(building_);
  building_.clear();
  for (SceneObject* o : made) {
    SceneObject* p = o->transform.Parent();
    // Destroying the topmost objects takes their children along, so the others are skipped.
    if (!p || std::find(made.begin(), made.end(), p) == made.end()) DestroyNow(o);
  }
  FreeDestroyed();
}

void Scene::Clear() {
  // A copy, because callbacks run by DestroyNow may add or move roots.
  std::vector<SceneObject*> roots = roots_;
  for (SceneObject* o : roots) DestroyNow(o);
  destroys_.clear();
  kept_.clear();
  FreeDestroyed();
  starts_.clear();
  updates_.clear();
  lateUpdates_.clear();
}
