/*
 * Gives a scene object at most one voice in the engine's audio system. Play stores the id it gets
 * back in voice_, and Stop and IsPlaying go through that id, with -1 meaning there is none.
 */
#include "platform/audio_source.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_object.h"

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
  if (clip.empty()) {
    Log::Warning("AudioSource on " + gameObject()->Path() + " has no clip to play");
    return;
  }
  // Ends the old voice first: once its id is overwritten, a looping sound could no longer be
  // stopped from here.
  Stop();
  voice_ = GetScene().GetEngine().Audio().Play(clip, volume, pitch, loop);
  ++playCount;
}

void AudioSource::Stop() {
  if (voice_ < 0) return;
  GetScene().GetEngine().Audio().Stop(voice_);
  voice_ = -1;
}

bool AudioSource::IsPlaying() const { return voice_ >= 0 && GetScene().GetEngine().Audio().IsPlaying(voice_); }

void AudioSource::VisitFields(FieldVisitor& v) {
  v.Field("clip", clip);
  v.Field("volume", volume);
  v.Field("pitch", pitch);
  v.Field("loop", loop);
  v.Field("playOnAwake", playOnAwake);
  v.Field("playCount", playCount);
  bool playing = IsPlaying();  // read-only: written back nowhere
  v.Field("isPlaying", playing);
}
