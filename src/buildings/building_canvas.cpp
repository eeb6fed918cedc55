/*
 * Shows the selected building's pictures and, for certain indices, a chance or market line, then
 * closes itself. Enabling starts a countdown in one-second ticks, and SetActiveTime can refill it
 * while the panel is open. The texts are written once per ImgAndTextSetting call, so later changes
 * in the game do not reach them until it is called again.
 */
#include "buildings/building_canvas.h"

#include "core/game_manager.h"
#include "core/ui_refs.h"
#include "platform/image.h"
#include "platform/scene_object.h"
#include "platform/text.h"

namespace {
// The building indices whose panel shows a line beyond the picture.
bool IsChanceBuilding(int i) { return i == 5 || i == 8 || i == 12 || i == 15 || i == 20 || i == 23; }
bool IsMarket(int i) { return i == 6 || i == 13 || i == 21; }

void SetSprite(const Ref<Image>& img, const std::vector<std::string>& sprites, int i) {
  // An index outside the list leaves the previous sprite in place.
  if (Image* image = img.Get())
    if (i >= 0 && i < static_cast<int>(sprites.size())) image->sprite = sprites[i];
}
}  // namespace

void BuildingCanvas::OnEnable() {
  activeTime = 3;
  StartRoutine(ActiveTimeCo());
}

void BuildingCanvas::OnDisable() { StopRoutines(); }

// Counts down on the wall clock, so it closes during pause too.
TimedRoutine BuildingCanvas::ActiveTimeCo() {
  while (true) {
    co_await WaitForSecondsRealtime(1);
    // The tick rhythm is not restarted by a refill: setting the time to 3 half a second before a
    // tick closes the panel after about 2.5 seconds, not 3.
    activeTime -= 1;
    if (activeTime > 0) continue;
    if (GameManager* gm = GameManager::Inst.Get()) gm->BuildingCanvasDeActive();
    gameObject()->SetActive(false);
    co_return;
  }
}

void BuildingCanvas::ImgAndTextSetting(int buildingIndex, int rateValue) {
  SetSprite(buildingImg, building_sprite, buildingIndex);
  SetSprite(typeImg, type_Sprite, buildingIndex);
  bool chance = IsChanceBuilding(buildingIndex);
  bool market = IsMarket(buildingIndex);
  // The two index sets do not overlap, so a building shows the rate line or the market line but
  // not both; indices 13 and 21 each add one more text.
  ui::SetShown(rateText, chance);
  ui::SetShown(marketText, market);
  ui::SetShown(card4thOpenText, buildingIndex == 13);
  ui::SetShown(freeCostCardText, buildingIndex == 21);
  // With the default strings a value of 35 reads "Rate : 35%".
  if (chance) ui::SetText(rateText, rate + std::to_string(rateValue) + pc);
  if (market) {
    GameManager* gm = GameManager::Inst.Get();
    int left = gm ? gm->GetBlackMarketOpenCount() : 0;
    ui::SetText(marketText, marketOpen + "\n" + after + std::to_string(left) + wave);
  }
}

void BuildingCanvas::VisitFields(FieldVisitor& v) {
  v.Ref("buildingImg", buildingImg);
  v.Ref("rateText", rateText);
  v.Ref("marketText", marketText);
  v.Ref("card4thOpenText", card4thOpenText);
  v.Ref("freeCostCardText", freeCostCardText);
  v.Field("rate", rate);
  v.Field("marketOpen", marketOpen);
  v.Field("after", after);
  v.Field("wave", wave);
  v.Field("type_Sprite", type_Sprite);
  v.Ref("typeImg", typeImg);
  v.Field("building_sprite", building_sprite);
  v.Field("activeTime", activeTime);
}
