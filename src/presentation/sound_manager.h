/*
 * Declares the sound player: its sources, its on/off switch and one play method per game event.
 * Callers reach it through the static Inst and name the event, while the choice of source stays
 * inside the private helpers. The size of a set is therefore what limits how many copies of that
 * sound overlap.
 */
#pragma once
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/single_instance.h"

class AudioSource;

// The game scene's one sound player. Frequent sounds have a set of sources,
// which caps how many copies sound at once; the others have one source.
class SoundManager : public Component {
 public:
  TD_COMPONENT(SoundManager)
  using Source = Ref<AudioSource>;
  using SourceSet = std::vector<Ref<AudioSource>>;

  // Awake claims this and OnDestroy releases it, so it can be empty before the player wakes and
  // after it is gone.
  static inline SingleInstance<SoundManager> Inst;

  // Change it through SetSoundActive; writing it directly would leave the stored setting and the
  // background sound as they were.
  bool soundActive = true;
  Source backgroundSound;
  Source shopSound;
  Source upgradeSound;
  Source btnSound1;
  Source btnSound2;
  Source lackSound;
  SourceSet breakHpSound;
  Source buildSound;
  SourceSet spawnSound;
  Source rerollSound;
  SourceSet getGoldSound;
  SourceSet moveSound;
  Source bmChangeSound;
  // From here each pair holds the normal set and the one used when isLv3 is true. The two have
  // separate limits.
  SourceSet arrowSound, arrowLv3Sound;
  SourceSet autoSound, autoLv3Sound;
  SourceSet multySound, multyLv3Sound;
  SourceSet allSound, allLv3Sound;
  SourceSet cannonSound, cannonLv3Sound;
  SourceSet iceSound, iceLv3Sound;
  SourceSet poisonSound, poisonLv3Sound;
  SourceSet peneSound, peneLv3Sound;
  Source clearSound;
  Source failSound;

  void Awake() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;

  void BuildSoundPlay();
  void UpgradeSoundPlay();
  void ShopSoundPlay();
  void SpawnSoundPlay();
  void RerollSoundPlay();
  void LackSoundPlay();
  void BreakHpSoundPlay();
  void ButtonSound1Play();
  void ButtonSound2Play();
  void GetGoldSoundPlay();
  void MoveSoundPlay();
  void BMChangeSoundPlay();
  void ArrowSoundPlay(bool isLv3);
  void AutoSoundPlay(bool isLv3);
  void MultySoundPlay(bool isLv3);
  void AllSoundPlay(bool isLv3);
  void CannonSoundPlay(bool isLv3);
  void IceSoundPlay(bool isLv3);
  void PoisonSoundPlay(bool isLv3);
  void PeneSoundPlay(bool isLv3);
  void ClearSoundPlay();
  void FailSoundPlay();

  bool GetSoundActive() const { return soundActive; }
  void SetSoundActive(bool sa);

 private:
  void PlaySingle(const Source& source);
  void PlayFromSet(const SourceSet& set);
};
