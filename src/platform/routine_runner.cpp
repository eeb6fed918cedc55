#include "platform/routine_runner.h"

#include <algorithm>
#include <utility>

#include "platform/callback_guard.h"
#include "platform/component.h"
#include "platform/time.h"

namespace {
constexpr double kEpsilon = 1e-7;
}

RoutineRunner::~RoutineRunner() { Clear(); }

void RoutineRunner::Clear() {
  for (auto& e : entries_)
    if (e->handle && !Executing(e->id)) e->handle.destroy();
  entries_.clear();
  spare_.clear();
  byOwner_.clear();
  stoppedLive_.clear();
}

RoutineId RoutineRunner::Start(Component* owner, TimedRoutine routine) {
  return Launch(owner, routine.Release(), 0);
}

RoutineId RoutineRunner::Launch(Component* owner, TimedRoutine::Handle handle, RoutineId parent) {
  if (!handle) return 0;
  std::unique_ptr<Entry> entry;
  if (spare_.empty()) {
    entry = std::make_unique<Entry>();
  } else {
    entry = std::move(spare_.back());
    spare_.pop_back();
    *entry = Entry{};
  }
  entry->id = nextId_++;
  entry->owner = Ref<Component>(owner);
  entry->ownerKey = owner;
  entry->handle = handle;
  entry->parent = parent;
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  if (owner) byOwner_[owner].push_back(e.id);
  Resume(e);  // runs to its first wait at once
  return e.id;
}

void RoutineRunner::Resume(Entry& e) {
  auto& promise = e.handle.promise();
  promise.wait = RoutineWait::None;
  executing_.push_back(e.id);
  e.handle.resume();
  executing_.pop_back();
  if (promise.error) {
    LogRoutineError(promise.error, "routine");
    promise.error = nullptr;
    Finish(e);
    return;
  }
  if (e.handle.done()) {
    Finish(e);
    return;
  }
  e.suspendedFrame = time_.frameCount;
  e.wait = promise.wait;
  if (promise.wait == RoutineWait::GameSeconds) e.wakeAt = time_.gameTime + promise.seconds;
  if (promise.wait == RoutineWait::RealSeconds) e.wakeAt = time_.realTime + promise.seconds;
  if (promise.wait == RoutineWait::Child) {
    e.child = nextId_;  // known before the child first runs, so it can report back
    Launch(e.owner.Get(), std::exchange(promise.child, {}), e.id);
  }
}

void RoutineRunner::MarkStopped(Entry& e) {
  e.stopped = true;
  stoppedLive_.push_back(e.id);
}

void RoutineRunner::Finish(Entry& e) {
  MarkStopped(e);
  if (Entry* parent = Find(e.parent))
    if (parent->child == e.id) parent->child = 0;
}

bool RoutineRunner::Ready(const Entry& e) const {
  if (e.stopped || e.suspendedFrame >= time_.frameCount) return false;
  switch (e.wait) {
    case RoutineWait::GameSeconds: return time_.gameTime + kEpsilon >= e.wakeAt;
    case RoutineWait::RealSeconds: return time_.realTime + kEpsilon >= e.wakeAt;
    case RoutineWait::Child: return e.child == 0;
    case RoutineWait::Until: {
      bool ok = false;
      const auto& promise = e.handle.promise();
      Guarded("routine condition", [&] { ok = !promise.until || promise.until(); });
      return ok;
    }
    default: return true;
  }
}

void RoutineRunner::Run() {
  // Routines started during this pass come after `count`: they wait a frame.
  size_t count = entries_.size();
  for (size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry* e = entries_[i].get();
    if (e->stopped) continue;
    if (!e->owner) {
      Stop(e->id);
      continue;
    }
    if (Ready(*e)) Resume(*e);
  }
  Sweep();
  Compact();
}

void RoutineRunner::Stop(RoutineId id) {
  Entry* e = Find(id);
  if (!e || e->stopped) return;
  MarkStopped(*e);
  if (e->child) Stop(e->child);
  if (executing_.empty()) Sweep();
}

void RoutineRunner::StopAll(const Component* owner) {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  // Stop unlists what it destroys, so the list leaves the map first; what
  // stays running is a dead owner's, which the pass stops anyway.
  std::vector<RoutineId> ids = std::move(it->second);
  byOwner_.erase(it);
  for (RoutineId id : ids)
    if (Entry* e = Find(id); e && e->owner.Get() == owner) Stop(id);
}

bool RoutineRunner::IsRunning(RoutineId id) const {
  const Entry* e = Find(id);
  return e && !e->stopped;
}

int RoutineRunner::Count() const {
  int n = 0;
  for (const auto& e : entries_) n += !e->stopped;
  return n;
}

RoutineRunner::Entry* RoutineRunner::Find(RoutineId id) const {
  if (id == 0) return nullptr;
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const std::unique_ptr<Entry>& e, RoutineId v) { return e->id < v; });
  return it != entries_.end() && (*it)->id == id ? it->get() : nullptr;
}

bool RoutineRunner::Executing(RoutineId id) const {
  return std::find(executing_.begin(), executing_.end(), id) != executing_.end();
}

void RoutineRunner::Sweep() {
  // A coroutine frame that is executing right now cannot be destroyed; it
  // stays listed and goes on a later sweep. Destroying a frame may stop
  // more routines, so the list is taken first.
  if (stoppedLive_.empty()) return;
  std::vector<RoutineId> pending = std::exchange(stoppedLive_, {});
  std::sort(pending.begin(), pending.end());  // start order, as they were started
  for (RoutineId id : pending) {
    Entry* e = Find(id);
    if (!e || !e->handle) continue;
    if (Executing(id)) {
      stoppedLive_.push_back(id);
      continue;
    }
    std::exchange(e->handle, {}).destroy();
    Unlist(*e);
  }
}

void RoutineRunner::Unlist(const Entry& e) {
  auto it = byOwner_.find(e.ownerKey);
  if (it == byOwner_.end()) return;
  std::vector<RoutineId>& ids = it->second;
  if (auto at = std::find(ids.begin(), ids.end(), e.id); at != ids.end()) ids.erase(at);
  if (ids.empty()) byOwner_.erase(it);
}

void RoutineRunner::Compact() {
  // Kept entries close up in id order; gone ones become spares.
  size_t kept = 0;
  for (std::unique_ptr<Entry>& e : entries_) {
    if (e->stopped && !e->handle)
      spare_.push_back(std::move(e));
    else
      std::swap(entries_[kept++], e);  // the slot there is this one or emptied
  }
  entries_.resize(kept);
}
