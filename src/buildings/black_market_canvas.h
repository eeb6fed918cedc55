#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/ref.h"

class Button;

// The black-market panel: each opening draws `btnCount` trades at random,
// their level by the number of markets standing. The last slot holds the
// lock placeholder until a level-2 market stands; a level-3 market adds the
// second half of every level's trades to the draw.
class BlackMarketCanvas : public Component {
 public:
  TD_COMPONENT(BlackMarketCanvas)
  static constexpr int kLevels = 5;

  int btnCount = 0;
  // Per level: the ordinary trades, then as many level-3 trades.
  std::vector<Ref<Button>> lv0Btns, lv1Btns, lv2Btns, lv3Btns, lv4Btns;
  Ref<Button> lockBtn;
  std::vector<Ref<SceneObject>> activeBtns;
  bool isLocked = true;
  // Where the slots stand on the panel: the first one, then a step per slot.
  glm::vec2 slotPos{0}, slotStep{0};

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

  void BtnUnlock() { isLocked = false; }
  void BtnLock() { isLocked = true; }
  std::vector<Ref<Button>>& LevelBtns(int level);

 private:
  void Fill();
  void BtnActive(const std::vector<Ref<Button>>& btns, int slot, bool lv3);
  void Show(SceneObject* obj, int slot);
};
