#include "presentation/cap_tags.h"

#include "core/game_manager.h"

namespace {
void ShowWhen(const Ref<SceneObject>& tag, bool full) {
  if (SceneObject* o = tag.Get())
    if (o->ActiveSelf() != full) o->SetActive(full);
}
}  // namespace

void CapTags::LateUpdate() {
  GameManager* gm = GameManager::Inst.Get();
  if (!gm) return;
  ShowWhen(goldFullTag, gm->gold >= gm->maxGold);
  ShowWhen(mineralFullTag, gm->mineral >= gm->maxMineral);
  ShowWhen(gasFullTag, gm->gas >= gm->maxGas);
}

void CapTags::VisitFields(FieldVisitor& v) {
  v.Ref("goldFullTag", goldFullTag);
  v.Ref("mineralFullTag", mineralFullTag);
  v.Ref("gasFullTag", gasFullTag);
}
