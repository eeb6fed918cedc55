/*
 * Turns clip parameters in JSON into mono float samples. SynthesiseAll walks the named clips and
 * passes each object to Synthesise, which clamps the parameters and has AddTone append either one
 * sliding tone or a row of notes to the clip's samples. AddTone asks Wave for the raw value at
 * each sample and shapes it with an attack and release envelope.
 */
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
  // The state must not be zero: the shifts and xors in Next would then give zero for good.
  uint32_t state = 0x9E3779B9u;
  float Next() {
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

float Wave(const std::string& wave, double phase, double previous, Noise& noise, float& held) {
  if (wave == "square") return phase < 0.5 ? 0.6f : -0.6f;
  if (wave == "triangle") return static_cast<float>(1 - 4 * std::abs(phase - 0.5));
  if (wave == "saw") return static_cast<float>((2 * phase - 1) * 0.6);
  if (wave == "noise") {
    if (phase < previous) held = noise.Next();  // a new value each cycle: pitched noise
    return held * 0.7f;
  }
  return static_cast<float>(std::sin(kTwoPi * phase));
}

// One tone of `seconds` sliding from f0 to f1, with its own envelope.
void AddTone(const std::string& wave, double f0, double f1, double seconds, double attack, double release,
             double volume, int rate, std::vector<float>& out) {
  size_t n = static_cast<size_t>(std::max(0.0, seconds) * rate);
  Noise noise;
  double phase = 0;
  float held = 0;
  for (size_t i = 0; i < n; ++i) {
    double time = static_cast<double>(i) / rate, progress = n > 1 ? static_cast<double>(i) / (n - 1) : 0;
    // Exponential slide sounds even across octaves.
    double f = f0 * std::pow(f1 / f0, progress);
    double previous = phase;
    // The phase is accumulated and wrapped to 0..1, not computed from time, so the waveform stays
    // continuous while the frequency slides.
    phase = std::fmod(phase + f / rate, 1.0);
    double env = attack > 0 && time < attack ? time / attack : 1.0;
    double tail = seconds - time;
    // Multiplies, so overlapping attack and release combine. With seconds 0.1 and release 0.05,
    // the sample at 0.08 has a tail of 0.02 and plays at 0.4.
    if (release > 0 && tail < release) env *= std::max(0.0, tail / release);
    out.push_back(static_cast<float>(Wave(wave, phase, previous, noise, held) * env * volume));
  }
}

}  // namespace

SoundSynth::Clip SoundSynth::Synthesise(const json& c, int sampleRate) {
  Clip clip;
  clip.sampleRate = sampleRate;
  if (!c.is_object()) return clip;
  std::string wave = c.value("wave", std::string("sine"));
  double duration = std::clamp(Number(c, {"duration"}, 0.1), 0.0, 60.0);
  double volume = std::clamp(Number(c, {"volume"}, 1), 0.0, 1.0);
  double attack = std::max(0.0, Number(c, {"attack"}, 0.005)), release = std::max(0.0, Number(c, {"release"}, 0.05));
  // The lower bound also keeps f0 above zero, which AddTone needs for f1 / f0.
  auto hz = [](double f) { return std::clamp(f, 20.0, 20000.0); };
  if (c.contains("notes") && c["notes"].is_array() && !c["notes"].empty()) {
    const json& notes = c["notes"];
    double step = std::max(0.01, Number(c, {"noteSeconds"}, 0.25));
    for (size_t i = 0; clip.Seconds() + 1e-9 < duration; ++i) {
      double f = hz(notes[i % notes.size()].is_number() ? notes[i % notes.size()].get<double>() : 440);
      double length = std::min(step, duration - clip.Seconds());
      // Capping the release at the note's length lets a short note start its fade from full level.
      AddTone(wave, f, f, length, attack, std::min(release, length), volume, sampleRate, clip.samples);
      // AddTone truncates to whole samples, so the clip can end a fraction of a sample short of
      // the duration. Such a remainder may add nothing, and without this exit the loop would not
      // end.
      if (length < 1.0 / sampleRate) break;
    }
  } else {
    double f0 = hz(Number(c, {"freqStart"}, 440)), f1 = hz(Number(c, {"freqEnd"}, f0));
    AddTone(wave, f0, f1, duration, attack, release, volume, sampleRate, clip.samples);
  }
  return clip;
}

std::map<std::string, SoundSynth::Clip> SoundSynth::SynthesiseAll(const json& sounds, int sampleRate) {
  std::map<std::string, Clip> out;
  if (!sounds.is_object() || !sounds.contains("clips") || !sounds["clips"].is_object()) return out;
  const json& clips = sounds["clips"];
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
