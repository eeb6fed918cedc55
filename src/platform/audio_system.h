#pragma once
// Audio backend (placeholder until the audio system lands).
class AudioSystem {
 public:
  virtual ~AudioSystem() = default;
};
