#pragma once
#include <string>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

class Image;
class OfferInfo;

// One button of the build hand: the catalogue entry it offers, its icon and
// badge, and the hold that keeps its offer through one redraw.
class BuildBtn : public Component {
 public:
  TD_COMPONENT(BuildBtn)
  int btnIndex = 0;
  int turretNum = 0;
  Ref<Image> thisImg;
  std::string objSprite;
  Ref<Image> typeImg;
  std::string typeSprite;
  Ref<SceneObject> lockImg;
  Ref<Image> lockBtnImg;
  std::string lockSprite;
  std::string unlockSprite;
  bool isLock = false;
  Ref<OfferInfo> offerInfo;  // the card a long press opens

  void VisitFields(FieldVisitor& v) override;

  void ButtonInput();
  void HoldBtn();
  void SetTurretNum(int index, const std::string& sprite, const std::string& badge);
  void NotCoJustChange();
  void RerollCoStart();
  void LoadLockState();
  int GetTurretNum() const { return turretNum; }
  bool GetIsLock() const { return isLock; }
  // A press held for the card's long-press time opens the offer's card; the
  // click that ends it then places nothing (TakeLongPress says so once).
  void PressStart();
  void PressEnd();
  bool TakeLongPress();

 private:
  TimedRoutine PopInCo();
  TimedRoutine LongPressCo();
  RoutineId longPress_ = 0;
  bool longPressed_ = false;
  void ShowOffer();
  // Releases a hold without charge (a redraw ends it).
  void ReleaseHold();
};
