#pragma once
#include <string>

#include "platform/component.h"

// Plays one clip (synthesised from its sound parameters) from the start.
// Playing again restarts it; disabling or hiding the source stops it.
class AudioSource final : public Component {
 public:
  TD_COMPONENT(AudioSource)
  std::string clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;
  // How many times Play started the clip, for tools and tests.
  int playCount = 0;

  void Awake() override;
  void OnDisable() override;
  void Play();
  void Stop();
  bool IsPlaying() const;

  void VisitFields(FieldVisitor& v) override;

 private:
  int voice_ = -1;
};
