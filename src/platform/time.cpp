/*
 * Forwards each call to the TimeState of whichever engine is current at that moment, so nothing is
 * stored here. The float getters narrow double clocks; the Exact ones keep the precision that a
 * float loses as a clock grows.
 */
#include "platform/time.h"

#include "platform/engine.h"

namespace {
TimeState& State() { return Engine::Current().GetTime(); }
}

float Time::DeltaTime() { return static_cast<float>(State().deltaTime); }
float Time::UnscaledDeltaTime() { return static_cast<float>(State().unscaledDeltaTime); }
float Time::GameTime() { return static_cast<float>(State().gameTime); }
float Time::RealTime() { return static_cast<float>(State().realTime); }
double Time::GameTimeExact() { return State().gameTime; }
double Time::RealTimeExact() { return State().realTime; }
long Time::FrameCount() { return State().frameCount; }
float Time::TimeScale() { return static_cast<float>(State().timeScale); }
// A negative scale is stored as 0, so -1 pauses game time.
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
