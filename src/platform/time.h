#pragma once

// The three clocks of a frame. Game time is scaled by the time scale (0 when
// paused); real time always runs. Read through Time:: from anywhere on the
// main loop.
struct TimeState {
  double gameTime = 0;
  double realTime = 0;
  double deltaTime = 0;
  double unscaledDeltaTime = 0;
  double timeScale = 1;
  long frameCount = 0;
  int targetFrameRate = 60;
};

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float GameTime();
  static float RealTime();
  static double GameTimeExact();
  static double RealTimeExact();
  static long FrameCount();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
};
