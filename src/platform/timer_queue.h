#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ref.h"

class Component;
struct TimeState;

// Delayed and repeating calls on game time, owned by components. A repeating
// timer that falls behind (a long frame) catches up, calling once per period.
class TimerQueue {
 public:
  explicit TimerQueue(const TimeState& time) : time_(time) {}

  void Add(Component* owner, std::function<void()> fn, double delay, double period, const std::string& key);
  void Cancel(const Component* owner);
  void Cancel(const Component* owner, const std::string& key);
  bool Has(const Component* owner, const std::string* key) const;
  void Run();
  void Clear() { timers_.clear(); }

 private:
  struct Timer {
    uint64_t id;
    Ref<Component> owner;
    std::function<void()> fn;
    double due;
    double period;  // <= 0: fires once
    std::string key;
    bool cancelled = false;
  };
  const TimeState& time_;
  std::vector<Timer> timers_;
  uint64_t nextId_ = 1;
};
