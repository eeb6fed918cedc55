/*
 * Keeps timers in one list and fires the due ones from Run, in the order they were added.
 * Cancelling only marks an entry; Run sweeps marked ones out at its end, so indices hold while
 * callbacks add or cancel timers.
 */
#include "platform/timer_queue.h"

#include <algorithm>

#include "platform/callback_guard.h"
#include "platform/component.h"
#include "platform/time.h"

namespace {
constexpr double kEpsilon = 1e-7;
constexpr int kMaxCatchUp = 1000;
}  // namespace

void TimerQueue::Add(Component* owner, std::function<void()> fn, double delay, double period,
                     const std::string& key) {
  timers_.push_back(Timer{nextId_++, Ref<Component>(owner), std::move(fn), time_.gameTime + delay, period, key});
}

void TimerQueue::Cancel(const Component* owner) {
  for (Timer& t : timers_)
    if (t.owner.Get() == owner) t.cancelled = true;
}

void TimerQueue::Cancel(const Component* owner, const std::string& key) {
  for (Timer& t : timers_)
    if (t.owner.Get() == owner && t.key == key) t.cancelled = true;
}

bool TimerQueue::Has(const Component* owner, const std::string* key) const {
  for (const Timer& t : timers_)
    if (!t.cancelled && t.owner.Get() == owner && (!key || t.key == *key)) return true;
  return false;
}

void TimerQueue::Run() {
  // Timers added by a callback first fire on a later pass.
  size_t count = timers_.size();
  for (size_t i = 0; i < count; ++i) {
    // With period 0.5, due 1.0 and game time 2.2, the timer fires for 1.0, 1.5 and 2.0 and is left
    // due at 2.5. Calls beyond kMaxCatchUp wait for the next pass.
    for (int n = 0; n < kMaxCatchUp; ++n) {
      Timer& t = timers_[i];
      if (t.cancelled || !t.owner) {
        t.cancelled = true;
        break;
      }
      // The epsilon keeps rounding in summed periods from delaying a call by a pass.
      if (time_.gameTime + kEpsilon < t.due) break;
      auto fn = t.fn;  // the callback may add timers and move the vector
      // Settled before the call, so Has no longer counts a one-shot while its own callback runs.
      if (t.period > 0) {
        t.due += t.period;
      } else {
        t.cancelled = true;
      }
      Guarded("timer", fn);
      if (timers_[i].period <= 0) break;
    }
  }
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.cancelled; }),
                timers_.end());
}
