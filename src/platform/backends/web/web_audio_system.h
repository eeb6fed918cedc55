#pragma once
#ifdef __EMSCRIPTEN__
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio_system.h"

// Plays the synthesised clips through Web Audio. The clips are made in C++
// (SoundSynth) and handed to the page once as AudioBuffers. Browsers keep
// audio locked until the first touch or click; the page unlocks it then, and
// looping sounds asked for meanwhile (the music) start at that moment while
// one-shot sounds asked for while locked are dropped, not queued up.
class WebAudioSystem : public AudioSystem {
 public:
  static std::unique_ptr<AudioSystem> Open(const nlohmann::json& content);

  int Play(const std::string& clip, float volume, float pitch, bool loop) override;
  void Stop(int voice) override;
};
#endif
