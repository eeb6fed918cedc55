#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio_system.h"
#include "platform/backends/sound_synth.h"

// Plays the synthesised clips through an SDL audio device, mixing every
// voice in the device's callback. The books (what plays, for how long) stay
// with the base class, so the game sees the same thing as headless.
class SdlAudioSystem : public AudioSystem {
 public:
  // The SDL system, or the silent base one when there is no audio device.
  static std::unique_ptr<AudioSystem> Open(const nlohmann::json& content);
  ~SdlAudioSystem() override;

  int Play(const std::string& clip, float volume, float pitch, bool loop) override;
  void Stop(int voice) override;

 private:
  struct Mix {
    const SoundSynth::Clip* clip;
    double position = 0;
    float volume = 1, pitch = 1;
    bool loop = false;
  };
  SdlAudioSystem() = default;
  static void Callback(void* self, unsigned char* stream, int bytes);
  void Fill(float* out, int frames);

  unsigned device_ = 0;
  int sampleRate_ = 44100;
  std::map<std::string, SoundSynth::Clip> clips_;
  std::map<int, Mix> mixing_;
};
