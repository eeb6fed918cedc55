/*
 * Compares GameManager's resources with their caps every frame and switches the tags to match.
 * Gold losses come from a running total: the growth since the last frame is what gets shown.
 */
#include "presentation/cap_tags.h"

#include "core/game_manager.h"
#include "platform/text.h"
#include "platform/time.h"

namespace {
// Calls SetActive only on a change; an empty reference is skipped.
void ShowWhen(const Ref<SceneObject>& tag, bool full) {
  if (SceneObject* o = tag.Get())
    if (o->ActiveSelf() != full) o->SetActive(full);
}
}  // namespace

void CapTags::Start() {
  if (Text* t = goldLostText.Get()) {
    // Keeps the wording with its placeholder, since LateUpdate overwrites the text.
    lostFormat_ = t->text;
    t->gameObject()->SetActive(false);
  }
  if (GameManager* gm = GameManager::Inst.Get()) lostSeen_ = gm->goldLostAtCap;
}

void CapTags::LateUpdate() {
  GameManager* gm = GameManager::Inst.Get();
  if (!gm) return;
  ShowWhen(goldFullTag, gm->gold >= gm->maxGold);
  ShowWhen(mineralFullTag, gm->mineral >= gm->maxMineral);
  ShowWhen(gasFullTag, gm->gas >= gm->maxGas);
  Text* lost = goldLostText.Get();
  if (!lost) return;
  // Losses close together add up on one showing.
  if (gm->goldLostAtCap > lostSeen_) {
    // With 3 on show, losing 2 more gives 5; once the time has run out, the same loss shows 2.
    lostShown_ = (lostLeft_ > 0 ? lostShown_ : 0) + gm->goldLostAtCap - lostSeen_;
    lostLeft_ = lostShowSeconds;
    std::string s = lostFormat_;
    size_t at = s.find("{n}");
    if (at != std::string::npos) s.replace(at, 3, std::to_string(lostShown_));
    lost->text = s;
  } else if (lostLeft_ > 0) {
    lostLeft_ -= Time::DeltaTime();
  }
  // Follows the total downwards too, so losses after a reset still count.
  lostSeen_ = gm->goldLostAtCap;
  bool show = lostLeft_ > 0;
  if (lost->gameObject()->ActiveSelf() != show) lost->gameObject()->SetActive(show);
}

void CapTags::VisitFields(FieldVisitor& v) {
  v.Ref("goldFullTag", goldFullTag);
  v.Ref("mineralFullTag", mineralFullTag);
  v.Ref("gasFullTag", gasFullTag);
  v.Ref("goldLostText", goldLostText);
  v.Field("lostShowSeconds", lostShowSeconds);
}
