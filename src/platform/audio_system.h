#pragma once
#include <map>
#include <string>
#include <vector>

// The audio backend. This base is the headless one: it plays nothing but
// records every play, and knows how long each clip lasts so "is playing"
// behaves as it would with sound. Web and desktop backends derive from it.
class AudioSystem {
 public:
  struct PlayRecord {
    std::string clip;
    double realTime;
  };
  virtual ~AudioSystem() = default;

  void RegisterClip(const std::string& clip, double seconds) { clipSeconds_[clip] = seconds; }
  virtual int Play(const std::string& clip, float volume, float pitch, bool loop);
  virtual void Stop(int voice);
  virtual bool IsPlaying(int voice) const;

  const std::vector<PlayRecord>& Played() const { return played_; }
  void ClearPlayed() { played_.clear(); }

 protected:
  struct Voice {
    std::string clip;
    double endsAt;  // real time; infinite when looping
  };
  std::map<int, Voice> voices_;
  std::map<std::string, double> clipSeconds_;
  std::vector<PlayRecord> played_;
  int nextVoice_ = 1;
};
