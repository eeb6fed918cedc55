/*
 * Hands synthesised clips to the page and starts and stops them there by voice number. Open()
 * creates the shared page state, window.tdAudio, so it has to run before a clip is added or
 * played. The base class gives out the voice number; under it the page keeps either a sounding
 * source or, while the context is not running, a waiting loop.
 */
#ifdef __EMSCRIPTEN__
#include "platform/backends/web/web_audio_system.h"

#include <emscripten.h>

#include "platform/backends/sound_synth.h"

// clang-format off
EM_JS(int, td_audio_open, (), {
  const AC = window.AudioContext || window.webkitAudioContext;
  if (!AC) return 0;
  const audio = { ctx: new AC(), buffers: {}, voices: {}, pending: {} };
  window.tdAudio = audio;
  const unlock = () => {
    if (audio.ctx.state !== 'running') audio.ctx.resume();
  };
  audio.ctx.onstatechange = () => {
    if (audio.ctx.state !== 'running') return;
    for (const id in audio.pending) audio.start(Number(id), audio.pending[id]);
    audio.pending = {};
  };
  audio.start = (id, v) => {
    const buffer = audio.buffers[v.clip];
    if (!buffer) return;
    const source = audio.ctx.createBufferSource();
    source.buffer = buffer;
    source.loop = v.loop;
    source.playbackRate.value = v.pitch;
    const gain = audio.ctx.createGain();
    gain.gain.value = v.volume;
    source.connect(gain).connect(audio.ctx.destination);
    source.onended = () => { if (audio.voices[id] === source) delete audio.voices[id]; };
    source.start();
    audio.voices[id] = source;
  };
  for (const kind of ['pointerdown', 'touchend', 'keydown', 'mousedown'])
    window.addEventListener(kind, unlock, { capture: true, passive: true });
  return audio.ctx.sampleRate | 0;
});

// The samples pointer is a byte address, so >> 2 makes it an index of 4-byte floats: address 4096
// is HEAPF32 element 1024. set() copies the data, so the caller's vector may go away afterwards.
EM_JS(void, td_audio_add_clip, (const char* name, const float* samples, int count, int rate), {
  const audio = window.tdAudio;
  if (!audio || count <= 0) return;
  const buffer = audio.ctx.createBuffer(1, count, rate);
  buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
  audio.buffers[UTF8ToString(name)] = buffer;
});

// A waiting loop is stored under its voice, so td_audio_stop can still withdraw it before the
// context runs.
EM_JS(void, td_audio_play, (int id, const char* clip, float volume, float pitch, int loop), {
  const audio = window.tdAudio;
  if (!audio) return;
  const v = { clip: UTF8ToString(clip), volume: volume, pitch: pitch, loop: !!loop };
  if (audio.ctx.state === 'running') audio.start(id, v);
  else if (v.loop) audio.pending[id] = v;
});

// Removes the voice before stopping it. The ended event deletes an entry only if it still holds
// its own source, so a late one leaves a newer source alone.
EM_JS(void, td_audio_stop, (int id), {
  const audio = window.tdAudio;
  if (!audio) return;
  delete audio.pending[id];
  const source = audio.voices[id];
  if (source) { delete audio.voices[id]; try { source.stop(); } catch (e) {} }
});
// clang-format on

std::unique_ptr<AudioSystem> WebAudioSystem::Open(const nlohmann::json& content) {
  int rate = td_audio_open();
  // Without an AudioContext the rate is 0, and the caller gets the plain base class instead of
  // null.
  if (rate <= 0) return std::make_unique<AudioSystem>();
  std::unique_ptr<WebAudioSystem> audio(new WebAudioSystem());
  const nlohmann::json sounds = content.contains("sounds") ? content["sounds"] : nlohmann::json::object();
  for (const auto& [name, clip] : SoundSynth::SynthesiseAll(sounds, rate)) {
    td_audio_add_clip(name.c_str(), clip.samples.data(), static_cast<int>(clip.samples.size()), clip.sampleRate);
    audio->RegisterClip(name, clip.Seconds());
  }
  return audio;
}

int WebAudioSystem::Play(const std::string& clip, float volume, float pitch, bool loop) {
  int voice = AudioSystem::Play(clip, volume, pitch, loop);
  // A playback rate of 0 would never advance, so a pitch of 0 or below plays at 1, while 0.5 stays
  // 0.5.
  td_audio_play(voice, clip.c_str(), volume, pitch > 0 ? pitch : 1.0f, loop ? 1 : 0);
  return voice;
}

void WebAudioSystem::Stop(int voice) {
  AudioSystem::Stop(voice);
  td_audio_stop(voice);
}
#endif
