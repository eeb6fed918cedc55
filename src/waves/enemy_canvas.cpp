/*
 * Fills a panel that shows a wave. Enabling it takes the wave string from the spawner and tallies
 * its letters by kind; disabling it hides the icons and empties the tally. Stats and immunity
 * marks come from the EnemyMove instances in e through separate calls, so they stay as last
 * written until those calls run again. One kind index ties all the per-kind lists together.
 */
#include "waves/enemy_canvas.h"

#include "platform/image.h"
#include "platform/number_format.h"
#include "platform/text.h"
#include "waves/enemy_move.h"
#include "waves/wave_spawner.h"

namespace {
// Gives null for an index outside the list, so lists shorter than totalEnemyTypeCount just skip
// the absent entries.
template <class T>
T* At(const std::vector<Ref<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i].Get() : nullptr;
}

void SetText(Text* t, const std::string& s) {
  if (t) t->text = s;
}
}  // namespace

void EnemyCanvas::OnEnable() {
  // Cast to size_t, a negative total would become a huge count, hence the floor at 0.
  enemyTypeCount.insert(enemyTypeCount.end(), static_cast<size_t>(std::max(totalEnemyTypeCount, 0)), 0);
  enemy = WaveSpawner::Inst ? WaveSpawner::Inst->GiveEnemyWave() : std::string();
  for (char c : enemy) {
    // 'A' to 'Z' map to 0-25 and 'a' to 'z' to 26-51. With ten kinds, "AAJ" counts 2 at index 0
    // and 1 at index 9, while 'K' (10) is dropped.
    int kind = -1;
    if (c >= 'A' && c <= 'Z') kind = c - 'A';
    else if (c >= 'a' && c <= 'z') kind = c - 'a' + 26;
    if (kind >= 0 && kind < static_cast<int>(enemyTypeCount.size())) enemyTypeCount[kind] += 1;
  }
  for (int kind = 0; kind < static_cast<int>(enemyTypeCount.size()); ++kind) {
    if (enemyTypeCount[kind] == 0) continue;
    if (Image* img = At(enemyImg, kind)) img->gameObject()->SetActive(true);
    SetText(At(enemyCountText, kind), std::string(1, x) + std::to_string(enemyTypeCount[kind]));
  }
}

void EnemyCanvas::OnDisable() {
  for (const auto& r : enemyImg)
    if (Image* img = r.Get()) img->gameObject()->SetActive(false);
  // OnEnable appends its zeros, so counts left here would be added to the next wave's.
  enemyTypeCount.clear();
}

void EnemyCanvas::StartSetting() {
  for (int i = 0; i < totalEnemyTypeCount; ++i) {
    EnemyMove* t = At(e, i);
    if (!t) continue;
    if (Image* img = At(slowImg, i)) img->sprite = t->GetImmuneSlow() ? checkSprite : notSprite;
    if (Image* img = At(stunImg, i)) img->sprite = t->GetImmuneStun() ? checkSprite : notSprite;
    if (Image* img = At(poisonImg, i)) img->sprite = t->GetImmunePoison() ? checkSprite : notSprite;
  }
  EnemyTextSetting();
}

void EnemyCanvas::EnemyImgSpriteSetting(bool isSpecial) {
  const auto& sprites = isSpecial ? specials : normals;
  for (int i = 0; i < static_cast<int>(enemyImg.size()) && i < static_cast<int>(sprites.size()); ++i)
    if (Image* img = enemyImg[i].Get()) img->sprite = sprites[i];
  if (WaveSpawner::Inst) SetText(spawnTimeText.Get(), PlainDecimal(WaveSpawner::Inst->inGameBetweenTime) + "s");
}

// The health, armor and recovery getters apply the difficulty at the time of the call, so a later
// change needs another call.
void EnemyCanvas::EnemyTextSetting() {
  for (int i = 0; i < totalEnemyTypeCount; ++i) {
    EnemyMove* t = At(e, i);
    if (!t) continue;
    SetText(At(enemyHealthText, i), std::to_string(t->GetALMHealth()));
    SetText(At(enemyArmorText, i), std::to_string(t->GetArmor()));
    SetText(At(enemyRecoveryText, i), std::to_string(t->GetRecovery()));
    SetText(At(enemySpeedText, i), PlainDecimal(t->GetStartMoveSpeed()));
  }
}

void EnemyCanvas::VisitFields(FieldVisitor& v) {
  v.Field("totalEnemyTypeCount", totalEnemyTypeCount);
  v.Field("enemyTypeCount", enemyTypeCount);
  v.Field("enemy", enemy);
  v.Field("checkSprite", checkSprite);
  v.Field("notSprite", notSprite);
  v.Ref("enemyImg", enemyImg);
  // The first entry names std::pair to fix the element type for the others; pointers let the
  // visitor reach the real lists, not copies.
  for (auto [name, list] : {std::pair{"enemyCountText", &enemyCountText}, {"enemyHealthText", &enemyHealthText},
                            {"enemyArmorText", &enemyArmorText}, {"enemyRecoveryText", &enemyRecoveryText},
                            {"enemySpeedText", &enemySpeedText}})
    v.Ref(name, *list);
  v.Ref("slowImg", slowImg);
  v.Ref("stunImg", stunImg);
  v.Ref("poisonImg", poisonImg);
  v.Ref("spawnTimeText", spawnTimeText);
}
