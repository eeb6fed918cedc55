/*
 * Adds up wall clock between display frames and releases it as one engine step when due.
 */
#include "platform/frame_pacer.h"

#include <algorithm>

double FramePacer::Period(int targetFrameRate) { return 1.0 / std::max(1, targetFrameRate); }

void FramePacer::Reset(double nowSeconds) {
  last_ = nowSeconds;
  sinceTick_ = 0;
}

double FramePacer::Advance(double nowSeconds, int targetFrameRate) {
  sinceTick_ += std::max(0.0, nowSeconds - last_);
  last_ = nowSeconds;
  // At a target of 30, one 0.0167 s frame falls short of 0.0333; the second reaches it.
  if (!uncapped_ && sinceTick_ + kSlack < Period(targetFrameRate)) return 0;
  // Time beyond the cap is dropped: a 0.5 s stall steps 0.1.
  double step = std::min(sinceTick_, kMaxStep);
  sinceTick_ = 0;
  return step;
}

double FramePacer::SecondsUntilDue(double nowSeconds, int targetFrameRate) const {
  if (uncapped_) return 0;
  double since = sinceTick_ + std::max(0.0, nowSeconds - last_);
  return std::max(0.0, Period(targetFrameRate) - kSlack - since);
}
