/*
 * Runs one build button: a press opens a preview of its offer, a long press shows the offer card,
 * and a lock bought with gold keeps the offer. A new offer takes two calls, SetTurretNum for the
 * data and then NotCoJustChange or RerollCoStart for the pictures. On a locked button the first
 * does nothing and the second releases the lock, so a lock outlasts one change.
 */
#include "board/build_btn.h"

#include "board/build_manager.h"
#include "board/offer_info.h"
#include "core/game_manager.h"
#include "core/ui_refs.h"
#include "platform/image.h"
#include "presentation/sound_manager.h"

void BuildBtn::ButtonInput() {
  if (isLock || !BuildManager::Inst) return;
  // While a preview is open the press is ignored; selecting this button
  // anyway would make the fix use up the wrong one.
  if (BuildManager::Inst->pre) return;
  BuildManager::Inst->SelectButtonCheck(btnIndex);
  BuildManager::Inst->MakePreRoad(turretNum);
}

void BuildBtn::PressStart() {
  longPressed_ = false;
  if (OfferInfo* card = offerInfo.Get()) card->CloseBtn();
  if (longPress_) StopRoutine(longPress_);
  if (offerInfo) longPress_ = StartRoutine(LongPressCo());
}

// Letting go before the wait ends cancels the card. longPressed_ stays set after a completed long
// press, so TakeLongPress can still report it once.
void BuildBtn::PressEnd() {
  if (longPress_) StopRoutine(longPress_);
  longPress_ = 0;
}

bool BuildBtn::TakeLongPress() {
  bool was = longPressed_;
  longPressed_ = false;
  return was;
}

TimedRoutine BuildBtn::LongPressCo() {
  co_await WaitForSecondsRealtime(offerInfo ? offerInfo->longPressSeconds : 0.45f);
  // Cleared because the wait is over, so PressEnd has nothing left to stop.
  longPress_ = 0;
  longPressed_ = true;
  if (OfferInfo* card = offerInfo.Get()) card->ShowOffer(turretNum, objSprite);
}

// Locking needs at least 1 gold and takes 1; unlocking is free. A refused lock returns before
// isLock flips.
void BuildBtn::HoldBtn() {
  if (isLock) {
    if (lockBtnImg) lockBtnImg->sprite = lockSprite;
  } else {
    GameManager* gm = GameManager::Inst.Get();
    if (!gm || gm->gold <= 0) {
      if (SoundManager::Inst) SoundManager::Inst->LackSoundPlay();
      return;
    }
    gm->GoldTextChange(-1);
    if (lockBtnImg) lockBtnImg->sprite = unlockSprite;
  }
  if (SoundManager::Inst) SoundManager::Inst->ButtonSound1Play();
  isLock = !isLock;
  if (lockImg) lockImg->SetActive(isLock);
}

void BuildBtn::ReleaseHold() {
  // Only reached while held, and releasing costs nothing.
  HoldBtn();
}

void BuildBtn::SetTurretNum(int index, const std::string& sprite, const std::string& badge) {
  if (isLock) return;
  turretNum = index;
  objSprite = sprite;
  typeSprite = badge;
}

void BuildBtn::ShowOffer() {
  if (thisImg) thisImg->sprite = objSprite;
  if (typeImg) typeImg->sprite = typeSprite;
}

void BuildBtn::NotCoJustChange() {
  if (isLock) {
    ReleaseHold();
    return;
  }
  ShowOffer();
}

void BuildBtn::RerollCoStart() {
  if (isLock) {
    ReleaseHold();
    return;
  }
  // Ends a pop-in still running, which would otherwise scale the button alongside the new one.
  StopRoutines();
  StartRoutine(PopInCo());
}

TimedRoutine BuildBtn::PopInCo() {
  Transform& t = transform();
  t.SetLocalScale(glm::vec3(0));
  ShowOffer();
  co_await NextFrame();
  const glm::vec3 full(1.1f);
  while (true) {
    glm::vec3 s = t.LocalScale();
    s += (full - s) * 0.1f;
    t.SetLocalScale(s);
    // The distance covers three axes, starting near 1.91 and shrinking by a tenth per frame. It
    // drops below 0.1 at the 28th step, with the scale near 1.04, which then snaps to 1.
    if (glm::length(s - full) < 0.1f) {
      t.SetLocalScale(glm::vec3(1));
      co_return;
    }
    co_await NextFrame();
  }
}

// Restores a lock already paid for, so it bypasses HoldBtn and its gold charge.
void BuildBtn::LoadLockState() {
  isLock = true;
  if (lockBtnImg) lockBtnImg->sprite = unlockSprite;
  if (lockImg) lockImg->SetActive(true);
}

void BuildBtn::VisitFields(FieldVisitor& v) {
  v.Field("btnIndex", btnIndex);
  v.Field("turretNum", turretNum);
  v.Reference("thisImg", ui::NameOf(thisImg));
  v.Field("objSprite", objSprite);
  v.Ref("typeImg", typeImg);
  v.Field("typeSprite", typeSprite);
  v.Ref("lockImg", lockImg);
  v.Ref("lockBtnImg", lockBtnImg);
  v.Field("lockSprite", lockSprite);
  v.Field("unlockSprite", unlockSprite);
  v.Field("isLock", isLock);
}
