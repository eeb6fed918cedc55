/*
 * Fills the box whenever it is enabled, with isSpecialMode choosing caption, icon and number
 * together. The numbers are read once, so GameManager's totals must be settled before the box is
 * enabled.
 */
#include "core/extra_reward.h"

#include "core/game_manager.h"
#include "core/ui_refs.h"

void ExtraReward::OnEnable() {
  GameManager* gm = GameManager::Inst.Get();
  // Without a manager the box keeps its earlier content.
  if (!gm) return;
  Image* img = extraImg.Get();
  ui::SetText(extraCaptionText, gm->isSpecialMode ? gemCaption : timeCaption);
  if (gm->isSpecialMode) {
    if (img) img->sprite = gemSprite;
    ui::SetText(extraValueText, std::to_string(gm->extraGem));
  } else {
    if (img) img->sprite = watchSprite;
    ui::SetText(extraValueText, std::to_string(gm->lastAddedPlayTime));
  }
}

void ExtraReward::VisitFields(FieldVisitor& v) {
  v.Field("gemSprite", gemSprite);
  v.Field("watchSprite", watchSprite);
  v.Ref("extraImg", extraImg);
  v.Ref("extraValueText", extraValueText);
  v.Field("timeCaption", timeCaption);
  v.Field("gemCaption", gemCaption);
  v.Ref("extraCaptionText", extraCaptionText);
}
