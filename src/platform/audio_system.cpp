/*
 * Keeps the books of playback. Play gives each voice an end time and the queries compare that with
 * the engine's real time, so nothing needs updating per frame. The play records are separate from
 * the voices and outlast them.
 */
#include "platform/audio_system.h"

#include <algorithm>
#include <limits>

#include "platform/engine.h"

namespace {
// With no current engine the clock stands at 0.
double Now() { return Engine::HasCurrent() ? Engine::Current().GetTime().realTime : 0.0; }
}  // namespace

double AudioSystem::ClipSeconds(const std::string& clip) const {
  auto it = clipSeconds_.find(clip);
  return it == clipSeconds_.end() ? 0.0 : it->second;
}

int AudioSystem::Play(const std::string& clip, float volume, float pitch, bool loop) {
  ForgetFinished();
  double now = Now();
  // A 3 second clip at pitch 1.5 lasts 2 seconds; a pitch of 0 or less counts as 1.
  double seconds = ClipSeconds(clip) / (pitch > 0 ? pitch : 1.0f);
  int voice = nextVoice_++;
  // An infinite end keeps a looping voice out of ForgetFinished until Stop erases it.
  voices_[voice] = Voice{clip, loop ? std::numeric_limits<double>::infinity() : now + seconds};
  played_.push_back({clip, now, volume});
  return voice;
}

void AudioSystem::Stop(int voice) { voices_.erase(voice); }

bool AudioSystem::IsPlaying(int voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && Now() < it->second.endsAt;
}

int AudioSystem::PlayingCount() const {
  double now = Now();
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [now](const auto& v) { return now < v.second.endsAt; }));
}

int AudioSystem::PlayCount(const std::string& clip) const {
  return static_cast<int>(
      std::count_if(played_.begin(), played_.end(), [&](const PlayRecord& r) { return r.clip == clip; }));
}

// A long run plays thousands of sounds; finished voices are dropped so the
// table holds only what may still sound.
void AudioSystem::ForgetFinished() {
  std::erase_if(voices_, [now = Now()](const auto& v) { return now >= v.second.endsAt; });
}
