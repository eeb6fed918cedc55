#include "platform/audio_system.h"

#include <limits>

#include "platform/engine.h"

namespace {
double Now() { return Engine::HasCurrent() ? Engine::Current().GetTime().realTime : 0.0; }
}  // namespace

int AudioSystem::Play(const std::string& clip, float volume, float pitch, bool loop) {
  (void)volume;
  double now = Now();
  auto it = clipSeconds_.find(clip);
  double seconds = it == clipSeconds_.end() ? 0.0 : it->second / (pitch > 0 ? pitch : 1.0f);
  int voice = nextVoice_++;
  voices_[voice] = Voice{clip, loop ? std::numeric_limits<double>::infinity() : now + seconds};
  played_.push_back({clip, now});
  return voice;
}

void AudioSystem::Stop(int voice) { voices_.erase(voice); }

bool AudioSystem::IsPlaying(int voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && Now() < it->second.endsAt;
}
