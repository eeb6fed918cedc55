#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ref.h"
#include "platform/timed_routine.h"

class Component;
struct TimeState;

// Schedules every TimedRoutine of the scene. A routine resumes in the routine
// phase of a later frame than the one it suspended in.
//
// Bookkeeping is constant per routine: routines are kept in start order,
// which is id order, so an id is found by binary search; each owner's
// routines are listed by id for StopAll; a stopped routine's frame is
// destroyed at once (later if it is executing) and its slot is dropped at
// the end of the routine phase.
class RoutineRunner {
 public:
  explicit RoutineRunner(const TimeState& time) : time_(time) {}
  ~RoutineRunner();

  RoutineId Start(Component* owner, TimedRoutine routine);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  void Run();
  bool IsRunning(RoutineId id) const;
  int Count() const;
  void Clear();

 private:
  // What the frame's pass reads comes first, in one cache line: the pass
  // looks at every routine, most of them asleep.
  struct alignas(64) Entry {
    bool stopped = false;  // its frame is gone once `handle` is empty too
    // What it waits for, copied from its promise as it suspends, so the
    // pass over sleeping routines does not touch their frames.
    RoutineWait wait = RoutineWait::None;
    Ref<Component> owner;
    long suspendedFrame = 0;
    double wakeAt = 0;
    RoutineId child = 0;  // routine this one waits for
    TimedRoutine::Handle handle;
    RoutineId id = 0;
    const Component* ownerKey = nullptr;  // where it is listed in byOwner_
    RoutineId parent = 0;                 // routine waiting for this one to finish
  };
  RoutineId Launch(Component* owner, TimedRoutine::Handle handle, RoutineId parent);
  void Resume(Entry& e);
  bool Ready(const Entry& e) const;
  Entry* Find(RoutineId id) const;
  void MarkStopped(Entry& e);
  void Finish(Entry& e);
  bool Executing(RoutineId id) const;
  void Sweep();
  void Unlist(const Entry& e);
  void Compact();

  const TimeState& time_;
  std::vector<std::unique_ptr<Entry>> entries_;  // by id; stable addresses while routines nest
  // Finished entries kept for the next routines: entries are over-aligned,
  // and such allocations are slow to make and free.
  std::vector<std::unique_ptr<Entry>> spare_;
  std::unordered_map<const Component*, std::vector<RoutineId>> byOwner_;
  std::vector<RoutineId> stoppedLive_;  // stopped, frame not destroyed yet
  std::vector<RoutineId> executing_;
  RoutineId nextId_ = 1;
};
