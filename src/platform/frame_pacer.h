#pragma once

// Frame pacing for the windowed backends: the display (or the loop) comes
// round more often than the game's target frame rate (Time::TargetFrameRate,
// 30 in play and 10 on idle screens), so a display frame ticks the engine only
// once a frame's worth of wall clock has gone by. Web and desktop both pace
// through this, so they keep the same rates.
class FramePacer {
 public:
  // Ticks come on every display frame (benchmarks).
  void SetUncapped(bool uncapped) { uncapped_ = uncapped; }
  // Starts the clock at `nowSeconds` (wall clock).
  void Reset(double nowSeconds);
  // Called on every display frame: the seconds to tick the engine by, or 0
  // when the game's frame is not due yet. A long stall ticks at most kMaxStep,
  // so a tab switch or a breakpoint does not throw the game forward.
  double Advance(double nowSeconds, int targetFrameRate);
  // How long from `nowSeconds` until the next tick is due (0: now).
  double SecondsUntilDue(double nowSeconds, int targetFrameRate) const;

  static constexpr double kMaxStep = 0.1;
  // A display frame that ends this close to the target still ticks, so 60 Hz
  // gives 30 ticks a second instead of 20 when its frames come a hair early.
  static constexpr double kSlack = 0.004;

 private:
  static double Period(int targetFrameRate);

  double last_ = 0, sinceTick_ = 0;
  bool uncapped_ = false;
};
