#include "platform/backends/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/log.h"

using nlohmann::json;

namespace {

constexpr double kTwoPi = 6.283185307179586;

double Number(const json& j, std::initializer_list<const char*> keys, double fallback) {
  for (const char* k : keys)
    if (j.contains(k) && j[k].is_number()) return j[k].get<double>();
  return fallback;
}

// A small deterministic noise source, the same on every target.
struct Noise {
  uint32_t state = 0x9E3779B9u;
  float Next() {
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

void AddTone(const json& t, int rate, std::vector<float>& out) {
  std::string wave = t.value("wave", std::string("sine"));
  double f0 = Number(t, {"freq", "frequency"}, 440), f1 = Number(t, {"freqEnd", "slide"}, f0);
  double seconds = std::clamp(Number(t, {"duration", "seconds"}, 0.15), 0.0, 10.0);
  double attack = std::max(0.0, Number(t, {"attack"}, 0.005)), decay = std::max(0.0, Number(t, {"decay", "release"}, seconds * 0.8));
  double volume = std::clamp(Number(t, {"volume"}, 0.5), 0.0, 1.0);
  double vibrato = Number(t, {"vibrato"}, 0), vibratoRate = Number(t, {"vibratoRate"}, 6);
  size_t n = static_cast<size_t>(seconds * rate);
  Noise noise;
  double phase = 0;
  float held = 0;
  for (size_t i = 0; i < n; ++i) {
    double time = static_cast<double>(i) / rate, progress = n > 1 ? static_cast<double>(i) / (n - 1) : 0;
    // Exponential slide sounds even across octaves.
    double f = f0 > 0 && f1 > 0 ? f0 * std::pow(f1 / f0, progress) : f0 + (f1 - f0) * progress;
    f += vibrato * std::sin(kTwoPi * vibratoRate * time);
    double previous = phase;
    phase = std::fmod(phase + f / rate, 1.0);
    double s;
    if (wave == "square") s = phase < 0.5 ? 0.6 : -0.6;
    else if (wave == "triangle") s = 1 - 4 * std::abs(phase - 0.5);
    else if (wave == "saw") s = (2 * phase - 1) * 0.6;
    else if (wave == "noise") {
      if (phase < previous) held = noise.Next();  // a new value each cycle: pitched noise
      s = held * 0.7;
    } else s = std::sin(kTwoPi * phase);
    double env = attack > 0 && time < attack ? time / attack : 1.0;
    double tail = seconds - time;
    if (decay > 0 && tail < decay) env *= std::max(0.0, tail / decay);
    out.push_back(static_cast<float>(s * env * volume));
  }
}

}  // namespace

SoundSynth::Clip SoundSynth::Synthesise(const json& params, int sampleRate) {
  Clip clip;
  clip.sampleRate = sampleRate;
  const json* tones = nullptr;
  if (params.is_object() && params.contains("tones")) tones = &params["tones"];
  else if (params.is_object() && params.contains("notes")) tones = &params["notes"];
  if (tones && tones->is_array()) {
    for (const json& t : *tones)
      if (t.is_object()) AddTone(t, sampleRate, clip.samples);
  } else if (params.is_object()) {
    AddTone(params, sampleRate, clip.samples);
  }
  return clip;
}

std::map<std::string, SoundSynth::Clip> SoundSynth::SynthesiseAll(const json& sounds, int sampleRate) {
  std::map<std::string, Clip> out;
  const json& clips = sounds.is_object() && sounds.contains("clips") ? sounds["clips"] : sounds;
  if (!clips.is_object()) return out;
  for (const auto& [name, params] : clips.items()) {
    if (!params.is_object()) continue;
    Clip clip = Synthesise(params, sampleRate);
    if (clip.samples.empty()) {
      Log::Warning("sounds.json: /" + name + ": no tone to play");
      continue;
    }
    out[name] = std::move(clip);
  }
  return out;
}
