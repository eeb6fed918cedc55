#pragma once
#include "board/build_manager.h"
#include "core/game_manager.h"
#include "platform/engine.h"
#include "presentation/sound_manager.h"
#include "waves/wave_spawner.h"

// How game code reaches the scene's controllers and the store. A controller
// that is not in the scene (or is gone) reads as null, so callers check.
inline GameManager* GM() { return GameManager::Inst.Get(); }
inline BuildManager* Board() { return BuildManager::Inst.Get(); }
inline WaveSpawner* Spawner() { return WaveSpawner::Inst.Get(); }
inline SoundManager* Sound() { return SoundManager::Inst.Get(); }
inline KeyValueStore& Store() { return Engine::Current().Store(); }

// The play-speed multiplier; 1 where no run is played.
inline float PlaySpeed() { return GM() ? GM()->GetPlaySpeed() : 1.0f; }

// The two button clicks, silent without a sound manager.
inline void ButtonSound1() {
  if (SoundManager* s = Sound()) s->ButtonSound1Play();
}
inline void ButtonSound2() {
  if (SoundManager* s = Sound()) s->ButtonSound2Play();
}
