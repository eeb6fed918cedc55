/*
 * Carries out one black-market trade when its button is clicked. Enabling the object makes the
 * button clickable again; BtnClicked then tests the price, and if it can be paid, applies costs
 * and gains through GameManager and blocks the button until the next enable. A refused click
 * changes no amounts and leaves the button usable.
 */
#include "buildings/black_market_btn.h"

#include "core/game_manager.h"
#include "core/ui_refs.h"
#include "platform/button.h"
#include "platform/scene_object.h"
#include "presentation/sound_manager.h"

void BlackMarketBtn::OnEnable() {
  if (!thisBtn) thisBtn = gameObject()->GetComponent<Button>();
  if (Button* b = thisBtn.Get()) b->interactable = true;
}

void BlackMarketBtn::BtnClicked() {
  GameManager* gm = GameManager::Inst.Get();
  if (!gm) return;
  SoundManager* sound = SoundManager::Inst.Get();
  // Health is not checked: a trade may cost the last of it.
  if (gm->gold >= useGold && gm->mineral >= useMineral && gm->gas >= useGas) {
    if (sound) sound->BMChangeSoundPlay();
    ChangeResourse();
    if (Button* b = thisBtn.Get()) b->interactable = false;
  } else if (sound) {
    sound->LackSoundPlay();
  }
}

void BlackMarketBtn::ChangeResourse() {
  GameManager* gm = GameManager::Inst.Get();
  if (!gm) return;
  if (useGold != 0) {
    // The cost goes in negated while the separate useGold total grows by the positive amount: a
    // price of 30 changes gold by -30 and the total by +30.
    gm->GoldTextChange(-useGold);
    gm->useGold += useGold;
  }
  if (useMineral != 0) {
    gm->MineralTextChange(-useMineral);
    gm->useMineral += useMineral;
  }
  if (useGas != 0) {
    gm->GasTextChange(-useGas);
    gm->useGas += useGas;
  }
  if (useHealth != 0) gm->HealthTextChange(-useHealth);
  // Gains come after the costs, so a trade that takes and returns the same resource makes two
  // separate changes.
  if (returnGold != 0) gm->GoldTextChange(returnGold);
  if (returnMineral != 0) gm->MineralTextChange(returnMineral);
  if (returnGas != 0) gm->GasTextChange(returnGas);
  if (returnMaxSupply != 0) gm->BM_MaxSupplyChange(returnMaxSupply);
  if (returnHealth != 0) gm->HealthTextChange(returnHealth);
}

void BlackMarketBtn::VisitFields(FieldVisitor& v) {
  v.Field("useGold", useGold);
  v.Field("useMineral", useMineral);
  v.Field("useGas", useGas);
  v.Field("useHealth", useHealth);
  v.Field("returnGold", returnGold);
  v.Field("returnMineral", returnMineral);
  v.Field("returnGas", returnGas);
  v.Field("returnMaxSupply", returnMaxSupply);
  v.Field("returnHealth", returnHealth);
  // Found on the trade itself when it is first shown, never wired by name.
  v.Reference("thisBtn", ui::NameOf(ui::ObjectOf(thisBtn)));
}
