/*
 * Synthesises every clip up front and mixes the active voices on SDL's audio thread. Play and Stop
 * update the base class's books first, then the mixing table under the device lock, using the same
 * voice id in both. The callback walks that table, advances each voice through its samples and
 * drops the ones that have ended.
 */
#include "platform/backends/desktop/sdl_audio_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"

std::unique_ptr<AudioSystem> SdlAudioSystem::Open(const nlohmann::json& content) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No audio: ") + SDL_GetError());
    return std::make_unique<AudioSystem>();
  }
  std::unique_ptr<SdlAudioSystem> audio(new SdlAudioSystem());
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SdlAudioSystem::Callback;
  want.userdata = audio.get();
  // Allowing no changes makes SDL convert for the hardware, so Fill can rely on mono float
  // samples.
  audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!audio->device_) {
    Log::Warning(std::string("No audio device: ") + SDL_GetError());
    return std::make_unique<AudioSystem>();
  }
  audio->sampleRate_ = have.freq;
  const nlohmann::json sounds = content.contains("sounds") ? content["sounds"] : nlohmann::json::object();
  audio->clips_ = SoundSynth::SynthesiseAll(sounds, have.freq);
  for (const auto& [name, clip] : audio->clips_) audio->RegisterClip(name, clip.Seconds());
  // The device opens paused. It starts only now, when the clips and sample rate the callback reads
  // are in place.
  SDL_PauseAudioDevice(audio->device_, 0);
  return audio;
}

SdlAudioSystem::~SdlAudioSystem() {
  // Closing the device ends the callback before the clips and voices it reads are destroyed.
  if (device_) SDL_CloseAudioDevice(device_);
}

int SdlAudioSystem::Play(const std::string& clip, float volume, float pitch, bool loop) {
  int voice = AudioSystem::Play(clip, volume, pitch, loop);
  auto it = clips_.find(clip);
  // A clip without samples is still recorded and gets an id, but nothing is mixed for it.
  if (it == clips_.end()) return voice;
  SDL_LockAudioDevice(device_);
  // The pointer into clips_ stays valid because map entries don't move and the map isn't changed
  // after Open.
  mixing_[voice] = Mix{&it->second, 0, std::clamp(volume, 0.0f, 1.0f), pitch > 0 ? pitch : 1.0f, loop};
  SDL_UnlockAudioDevice(device_);
  return voice;
}

void SdlAudioSystem::Stop(int voice) {
  AudioSystem::Stop(voice);
  SDL_LockAudioDevice(device_);
  mixing_.erase(voice);
  SDL_UnlockAudioDevice(device_);
}

void SdlAudioSystem::Callback(void* self, unsigned char* stream, int bytes) {
  // With one channel a float is a whole frame: 4096 bytes are 1024 frames.
  static_cast<SdlAudioSystem*>(self)->Fill(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

void SdlAudioSystem::Fill(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  for (auto it = mixing_.begin(); it != mixing_.end();) {
    Mix& m = it->second;
    const auto& s = m.clip->samples;
    // Samples to advance per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz device moves
    // by 0.5, so each sample is used twice.
    double step = m.pitch * m.clip->sampleRate / sampleRate_;
    bool done = false;
    for (int i = 0; i < frames; ++i) {
      if (m.position >= s.size()) {
        if (!m.loop || s.empty()) {
          done = true;
          break;
        }
        // Wrapping keeps the fraction, so the loop stays in step: position 100.5 in a 100 sample
        // clip becomes 0.5.
        m.position = std::fmod(m.position, static_cast<double>(s.size()));
      }
      out[i] += s[static_cast<size_t>(m.position)] * m.volume;
      m.position += step;
    }
    it = done ? mixing_.erase(it) : std::next(it);
  }
  // Many voices at once must not wrap around.
  for (int i = 0; i < frames; ++i) out[i] = std::tanh(out[i]);
}
