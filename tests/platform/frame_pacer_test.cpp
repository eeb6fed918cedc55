#include <algorithm>

#include <gtest/gtest.h>

#include "platform/frame_pacer.h"

namespace {
// Ticks and their total length over one second of display frames at `hz`.
struct Paced {
  int ticks = 0;
  double seconds = 0;
};
Paced OneSecond(FramePacer& pacer, double hz, int target) {
  Paced run;
  pacer.Reset(0);
  for (int frame = 1; frame <= static_cast<int>(hz); ++frame) {
    double step = pacer.Advance(frame / hz, target);
    if (step > 0) ++run.ticks, run.seconds += step;
  }
  return run;
}

TEST(FramePacerTest, TicksAtTheTargetRateOnAFasterDisplay) {
  struct Case {
    double hz;
    int target, ticks;
  } cases[] = {{60, 30, 30}, {60, 10, 10}, {120, 30, 30}, {144, 10, 10}, {60, 60, 60}, {30, 60, 30}, {60, 0, 1}};
  for (const Case& c : cases) {
    FramePacer pacer;
    Paced run = OneSecond(pacer, c.hz, c.target);
    EXPECT_EQ(run.ticks, c.ticks) << c.hz << " Hz, target " << c.target;
    // Skipped display frames are not lost: the game runs the second, less
    // what is still waiting for the next tick.
    double period = 1.0 / std::min(c.hz, static_cast<double>(std::max(1, c.target)));
    EXPECT_NEAR(run.seconds, 1.0, period) << c.hz << " Hz, target " << c.target;
  }
}

TEST(FramePacerTest, UncappedTicksEveryFrameAndStallsAreClamped) {
  FramePacer pacer;
  pacer.SetUncapped(true);
  EXPECT_EQ(OneSecond(pacer, 60, 10).ticks, 60);
  pacer.SetUncapped(false);
  pacer.Reset(0);
  EXPECT_DOUBLE_EQ(pacer.Advance(5.0, 30), FramePacer::kMaxStep);
  // A clock that goes back counts as no time.
  EXPECT_EQ(pacer.Advance(4.0, 30), 0);
}

TEST(FramePacerTest, SaysHowLongToWaitForTheNextTick) {
  FramePacer pacer;
  pacer.Reset(0);
  EXPECT_NEAR(pacer.SecondsUntilDue(0, 10), 0.1 - FramePacer::kSlack, 1e-9);
  EXPECT_NEAR(pacer.SecondsUntilDue(0.05, 10), 0.05 - FramePacer::kSlack, 1e-9);
  EXPECT_EQ(pacer.SecondsUntilDue(0.2, 10), 0);
  EXPECT_GT(pacer.Advance(0.2, 10), 0);
  EXPECT_NEAR(pacer.SecondsUntilDue(0.2, 30), 1.0 / 30 - FramePacer::kSlack, 1e-9);
}
}  // namespace
