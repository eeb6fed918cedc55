#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Makes the game's sound clips from their parameters in content/sounds.json,
// so no audio files ship. A clip is one or more tones played one after the
// other; each tone:
//   "wave": "sine" | "square" | "triangle" | "saw" | "noise"   (default sine)
//   "freq" / "frequency": start pitch in Hz, "freqEnd" / "slide": end pitch
//   "duration" / "seconds": length, "attack", "decay" / "release": envelope
//   "volume": 0..1, "vibrato": depth in Hz, "vibratoRate": Hz
// A clip is either such an object, or {"tones": [...]} / {"notes": [...]}.
class SoundSynth {
 public:
  struct Clip {
    std::vector<float> samples;  // mono, -1..1
    int sampleRate = 44100;
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
  };

  // Every clip of the document, by name. The clips may sit at the top level
  // or under "clips"; entries that are not clips are skipped with a warning.
  static std::map<std::string, Clip> SynthesiseAll(const nlohmann::json& sounds, int sampleRate);
  static Clip Synthesise(const nlohmann::json& params, int sampleRate);
};
