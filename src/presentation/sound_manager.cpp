/*
 * Plays the game's sounds through audio sources held by one shared instance. The public play
 * methods pick a source or a set and hand it to PlaySingle or PlayFromSet, where the soundActive
 * switch is checked. A sound with an isLv3 argument has two sets, and the flag chooses between
 * them. SetSoundActive changes the switch, stores it and starts or stops the background sound.
 */
#include "presentation/sound_manager.h"

#include "core/game_manager.h"
#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "presentation/haptic_feedback.h"

// Claim and Release pair up over the component's life, so Inst does not keep pointing at a
// destroyed player.
void SoundManager::Awake() { Inst.Claim(this); }

void SoundManager::OnDestroy() { Inst.Release(this); }

// An empty source is skipped, so a sound that was not assigned is simply silent.
void SoundManager::PlaySingle(const Source& source) {
  if (!soundActive) return;
  if (AudioSource* s = source.Get()) s->Play();
}

// Starts the first source that is not already playing. With three sources, a fourth request during
// the first three sounds finds none free and is dropped, rather than cutting one short.
void SoundManager::PlayFromSet(const SourceSet& set) {
  if (!soundActive) return;
  for (const Source& r : set) {
    AudioSource* s = r.Get();
    if (s && !s->IsPlaying()) {
      s->Play();
      return;
    }
  }
}

void SoundManager::BuildSoundPlay() { PlaySingle(buildSound); }
void SoundManager::UpgradeSoundPlay() { PlaySingle(upgradeSound); }
void SoundManager::ShopSoundPlay() { PlaySingle(shopSound); }
void SoundManager::SpawnSoundPlay() { PlayFromSet(spawnSound); }
void SoundManager::RerollSoundPlay() { PlaySingle(rerollSound); }
void SoundManager::BreakHpSoundPlay() { PlayFromSet(breakHpSound); }
void SoundManager::ButtonSound1Play() { PlaySingle(btnSound1); }
void SoundManager::ButtonSound2Play() { PlaySingle(btnSound2); }
void SoundManager::GetGoldSoundPlay() { PlayFromSet(getGoldSound); }
void SoundManager::MoveSoundPlay() { PlayFromSet(moveSound); }
void SoundManager::BMChangeSoundPlay() { PlaySingle(bmChangeSound); }
void SoundManager::ArrowSoundPlay(bool isLv3) { PlayFromSet(isLv3 ? arrowLv3Sound : arrowSound); }
void SoundManager::AutoSoundPlay(bool isLv3) { PlayFromSet(isLv3 ? autoLv3Sound : autoSound); }
void SoundManager::MultySoundPlay(bool isLv3) { PlayFromSet(isLv3 ? multyLv3Sound : multySound); }
void SoundManager::AllSoundPlay(bool isLv3) { PlayFromSet(isLv3 ? allLv3Sound : allSound); }
void SoundManager::CannonSoundPlay(bool isLv3) { PlayFromSet(isLv3 ? cannonLv3Sound : cannonSound); }
void SoundManager::IceSoundPlay(bool isLv3) { PlayFromSet(isLv3 ? iceLv3Sound : iceSound); }
void SoundManager::PoisonSoundPlay(bool isLv3) { PlayFromSet(isLv3 ? poisonLv3Sound : poisonSound); }
void SoundManager::PeneSoundPlay(bool isLv3) { PlayFromSet(isLv3 ? peneLv3Sound : peneSound); }
void SoundManager::ClearSoundPlay() { PlaySingle(clearSound); }
void SoundManager::FailSoundPlay() { PlaySingle(failSound); }

void SoundManager::LackSoundPlay() {
  // The notice shows even with sound off: it is the only visible refusal.
  if (GameManager* gm = GameManager::Inst.Get()) gm->CYRActive();
  // Like the notice, this comes before the sound check inside PlaySingle, so it does not depend on
  // soundActive.
  HapticFeedback::Refused();
  PlaySingle(lackSound);
}

void SoundManager::SetSoundActive(bool sa) {
  soundActive = sa;
  // The stored number is the reverse of the flag: 0 means sound on and 1 means sound off. Code
  // that reads the key must turn it round again.
  Engine::Current().Store().SetInt("SoundActive", sa ? 0 : 1);
  // Only the background source is stopped here. Effects that are already playing run to their end,
  // and the switch holds back later ones.
  if (AudioSource* bg = backgroundSound.Get()) {
    if (sa)
      bg->Play();
    else
      bg->Stop();
  }
}

namespace {
std::string ClipOf(const SoundManager::Source& s) { return s ? s->clip : std::string(); }

// Reports a set as its size and its first source's clip, such as "3 x " followed by the clip name.
// The other sources are not looked at, and an empty set gives "0 x ".
void VisitSet(FieldVisitor& v, const char* name, const SoundManager::SourceSet& set) {
  v.Reference(name, std::to_string(set.size()) + " x " + (set.empty() ? std::string() : ClipOf(set.front())));
}
}  // namespace

void SoundManager::VisitFields(FieldVisitor& v) {
  v.Field("soundActive", soundActive);
  for (auto [name, src] : {std::pair{"backgroundSound", &backgroundSound}, {"shopSound", &shopSound},
                           {"upgradeSound", &upgradeSound}, {"btnSound1", &btnSound1}, {"btnSound2", &btnSound2},
                           {"lackSound", &lackSound}, {"buildSound", &buildSound}, {"rerollSound", &rerollSound},
                           {"bmChangeSound", &bmChangeSound}, {"clearSound", &clearSound}, {"failSound", &failSound}})
    v.Reference(name, ClipOf(*src));
  for (auto [name, set] :
       {std::pair{"breakHpSound", &breakHpSound}, {"spawnSound", &spawnSound}, {"getGoldSound", &getGoldSound},
        {"moveSound", &moveSound}, {"arrowSound", &arrowSound}, {"arrowLv3Sound", &arrowLv3Sound},
        {"autoSound", &autoSound}, {"autoLv3Sound", &autoLv3Sound}, {"multySound", &multySound},
        {"multyLv3Sound", &multyLv3Sound}, {"allSound", &allSound}, {"allLv3Sound", &allLv3Sound},
        {"cannonSound", &cannonSound}, {"cannonLv3Sound", &cannonLv3Sound}, {"iceSound", &iceSound},
        {"iceLv3Sound", &iceLv3Sound}, {"poisonSound", &poisonSound}, {"poisonLv3Sound", &poisonLv3Sound},
        {"peneSound", &peneSound}, {"peneLv3Sound", &peneLv3Sound}})
    VisitSet(v, name, *set);
}
