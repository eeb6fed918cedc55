#pragma once
#include <map>
#include <string>
#include <vector>

// The audio backend. This base is the headless one: it plays nothing but
// records every play, and knows how long each clip lasts so "is playing"
// behaves as it would with sound: a voice plays from its start for the clip's
// length (divided by the pitch) in real time, forever when looping. A clip
// whose length was never registered lasts no time at all.
// Web and desktop backends derive from it and call the base to keep the books.
class AudioSystem {
 public:
  struct PlayRecord {
    std::string clip;
    double realTime;
    float volume = 1;
  };
  virtual ~AudioSystem() = default;

  void RegisterClip(const std::string& clip, double seconds) { clipSeconds_[clip] = seconds; }
  double ClipSeconds(const std::string& clip) const;
  // Returns a voice id above 0.
  virtual int Play(const std::string& clip, float volume, float pitch, bool loop);
  virtual void Stop(int voice);
  virtual bool IsPlaying(int voice) const;
  // Voices still sounding now.
  int PlayingCount() const;

  const std::vector<PlayRecord>& Played() const { return played_; }
  // How often a clip was played since the last ClearPlayed.
  int PlayCount(const std::string& clip) const;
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

 private:
  void ForgetFinished();
};
