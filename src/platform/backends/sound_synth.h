#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Makes the game's sound clips from their parameters in content/sounds.json
// ("clips"), so no audio files ship. A clip is
//   "wave": "sine" | "square" | "triangle" | "saw" | "noise"
//   "duration" seconds, "volume" 0..1, "attack" / "release" seconds, and
//   either "freqStart" / "freqEnd" (Hz, an exponential slide) or "notes"
//   (Hz, "noteSeconds" each, repeated until the clip ends: melodies).
// The content loader has validated the values; out-of-range ones are clamped.
class SoundSynth {
 public:
  struct Clip {
    std::vector<float> samples;  // mono, -1..1
    int sampleRate = 44100;
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
  };

  // Every clip of the document's "clips", by name.
  static std::map<std::string, Clip> SynthesiseAll(const nlohmann::json& sounds, int sampleRate);
  static Clip Synthesise(const nlohmann::json& params, int sampleRate);
};
