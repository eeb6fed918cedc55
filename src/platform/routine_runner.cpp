#include "platform/routine_runner.h"

#include <algorithm>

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
}

RoutineId RoutineRunner::Start(Component* owner, TimedRoutine routine) {
  return Launch(owner, routine.Release(), 0);
}

RoutineId RoutineRunner::Launch(Component* owner, TimedRoutine::Handle handle, RoutineId parent) {
  if (!handle) return 0;
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = Ref<Component>(owner);
  entry->handle = handle;
  entry->parent = parent;
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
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
  if (promise.wait == RoutineWait::GameSeconds) e.wakeAt = time_.gameTime + promise.seconds;
  if (promise.wait == RoutineWait::RealSeconds) e.wakeAt = time_.realTime + promise.seconds;
  if (promise.wait == RoutineWait::Child) {
    e.child = nextId_;  // known before the child first runs, so it can report back
    Launch(e.owner.Get(), std::exchange(promise.child, {}), e.id);
  }
}

void RoutineRunner::Finish(Entry& e) {
  e.stopped = true;
  if (Entry* parent = Find(e.parent))
    if (parent->child == e.id) parent->child = 0;
}

bool RoutineRunner::Ready(const Entry& e) const {
  if (e.stopped || e.suspendedFrame >= time_.frameCount) return false;
  const auto& promise = e.handle.promise();
  switch (promise.wait) {
    case RoutineWait::GameSeconds: return time_.gameTime + kEpsilon >= e.wakeAt;
    case RoutineWait::RealSeconds: return time_.realTime + kEpsilon >= e.wakeAt;
    case RoutineWait::Child: return e.child == 0;
    case RoutineWait::Until: {
      bool ok = false;
      Guarded("routine condition", [&] { ok = !promise.until || promise.until(); });
      return ok;
    }
    default: return true;
  }
}

void RoutineRunner::Run() {
  // Routines started during this pass are not in `ids`: they wait a frame.
  std::vector<RoutineId> ids;
  ids.reserve(entries_.size());
  for (const auto& e : entries_) ids.push_back(e->id);
  for (RoutineId id : ids) {
    Entry* e = Find(id);
    if (!e || e->stopped) continue;
    if (!e->owner) {
      Stop(id);
      continue;
    }
    if (Ready(*e)) Resume(*e);
  }
  Sweep();
}

void RoutineRunner::Stop(RoutineId id) {
  Entry* e = Find(id);
  if (!e || e->stopped) return;
  e->stopped = true;
  if (e->child) Stop(e->child);
  if (executing_.empty()) Sweep();
}

void RoutineRunner::StopAll(const Component* owner) {
  // Stop may sweep entries_, so pick the ids first.
  std::vector<RoutineId> ids;
  for (auto& e : entries_)
    if (e->owner.Get() == owner) ids.push_back(e->id);
  for (RoutineId id : ids) Stop(id);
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
  for (const auto& e : entries_)
    if (e->id == id) return e.get();
  return nullptr;
}

bool RoutineRunner::Executing(RoutineId id) const {
  return std::find(executing_.begin(), executing_.end(), id) != executing_.end();
}

void RoutineRunner::Sweep() {
  // A coroutine frame that is executing right now cannot be destroyed; it
  // stays marked and goes on a later sweep.
  auto dead = [&](const std::unique_ptr<Entry>& e) {
    if (!e->stopped || Executing(e->id)) return false;
    e->handle.destroy();
    return true;
  };
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), dead), entries_.end());
}
