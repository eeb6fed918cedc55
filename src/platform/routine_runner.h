#pragma once
#include <memory>
#include <vector>

#include "platform/ref.h"
#include "platform/timed_routine.h"

class Component;
struct TimeState;

// Schedules every TimedRoutine of the scene. A routine resumes in the routine
// phase of a later frame than the one it suspended in.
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
  struct Entry {
    RoutineId id = 0;
    Ref<Component> owner;
    TimedRoutine::Handle handle;
    RoutineId parent = 0;  // routine waiting for this one to finish
    RoutineId child = 0;   // routine this one waits for
    double wakeAt = 0;
    long suspendedFrame = 0;
    bool stopped = false;
  };
  RoutineId Launch(Component* owner, TimedRoutine::Handle handle, RoutineId parent);
  void Resume(Entry& e);
  bool Ready(const Entry& e) const;
  Entry* Find(RoutineId id) const;
  void Finish(Entry& e);
  bool Executing(RoutineId id) const;
  void Sweep();

  const TimeState& time_;
  std::vector<std::unique_ptr<Entry>> entries_;  // stable addresses while routines nest
  std::vector<RoutineId> executing_;
  RoutineId nextId_ = 1;
};
