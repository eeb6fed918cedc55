/*
 * Shows the figures handed to ImgAndTextSetting and closes the panel when its countdown ends.
 * Nothing is read back from the turret, so later changes show only after another call. Enabling
 * the panel starts the countdown, and setting activeTime again keeps it open longer. Widgets that
 * are not set are skipped.
 */
#include "combat/turret_canvas.h"

#include <cmath>
#include <cstdio>

#include "core/game_manager.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/scene_object.h"
#include "platform/text.h"

namespace {
void SetText(const Ref<Text>& t, const std::string& s) {
  if (Text* label = t.Get()) label->text = s;
}

// Null for an index outside the list, which lets the caller choose between keeping the old content
// and blanking it.
template <class T>
const T* At(const std::vector<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[i] : nullptr;
}

// One decimal, halves away from zero: 1.44 -> "1.4", 1.5 -> "1.5".
std::string OneDecimal(float value) {
  // Rounding first makes halves go up: 0.25 becomes 3 / 10 and prints "0.3", where the format
  // alone would usually give "0.2".
  double r = std::round(static_cast<double>(value) * 10.0) / 10.0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", r);
  return buf;
}
}  // namespace

void TurretCanvas::OnEnable() {
  activeTime = 3;
  StartRoutine(ActiveTimeCo());
}

// Without this, a panel reopened early could have two countdowns lowering activeTime.
void TurretCanvas::OnDisable() { StopRoutines(); }

// Counts down on the wall clock, so it closes during pause too.
TimedRoutine TurretCanvas::ActiveTimeCo() {
  while (true) {
    co_await WaitForSecondsRealtime(1);
    // Time is taken in whole ticks, so resetting activeTime to 3 halfway through a tick closes the
    // panel after about 2.5 s.
    activeTime -= 1;
    if (activeTime > 0) continue;
    if (GameManager* gm = GameManager::Inst.Get()) gm->TurretCanvasDeActive();
    // Comes last because disabling the object leads to OnDisable, which stops this routine.
    gameObject()->SetActive(false);
    co_return;
  }
}

void TurretCanvas::ImgAndTextSetting(int turretIndex, int damage, float rate, int damageUpg, int fireRateUpg,
                                     bool overHeat, bool lab, bool armory, bool percentDamage) {
  // An index without a picture leaves the previous one showing, whereas the name and property
  // texts below are blanked.
  if (Image* img = turretImg.Get())
    if (const std::string* s = At(turret_sprite, turretIndex)) img->sprite = *s;
  if (Image* img = typeImg.Get())
    if (const std::string* s = At(type_sprite, TypeIntCheck(turretIndex))) img->sprite = *s;
  if (Image* img = labImg.Get()) img->gameObject()->SetActive(lab);
  if (Image* img = armoryImg.Get()) img->gameObject()->SetActive(armory);
  SetText(damageText, std::to_string(damage) + (percentDamage ? std::string(1, percent) : std::string()));
  SetText(damageUpgText, std::string(1, plus) + std::to_string(damageUpg));
  SetText(fireRateText, OneDecimal(rate) + perS);
  SetText(fireRateUpgText, std::string(1, plus) + std::to_string(fireRateUpg));
  const std::string* text = At(property, turretIndex);
  SetText(propertyText, text ? *text : std::string());
  const std::string* name = At(turretNames, turretIndex);
  SetText(nameText, name ? *name : std::string());
  GameManager* gm = GameManager::Inst.Get();
  // Overheat can be pressed only during a wave and only while it is not already on.
  if (Button* b = overHeatBtn.Get()) b->interactable = !overHeat && gm && gm->waveIsStart;
}

// Categories repeat every eight turrets: index 10 leaves remainder 2 and gives category 2. A
// negative remainder, as from -1, gives 3.
int TurretCanvas::TypeIntCheck(int turretIndex) const {
  static const int kCategory[8] = {0, 0, 2, 3, 1, 2, 1, 3};
  int r = turretIndex % 8;
  return r < 0 ? 3 : kCategory[r];
}

// Locks the button at once, without waiting for the panel to be filled again.
void TurretCanvas::OverHeatBtnImgChange() {
  if (Button* b = overHeatBtn.Get()) b->interactable = false;
}

void TurretCanvas::VisitFields(FieldVisitor& v) {
  v.Field("property", property);
  v.Field("turretNames", turretNames);
  v.Field("turret_sprite", turret_sprite);
  v.Field("type_sprite", type_sprite);
  v.Field("perS", perS);
  v.Field("activeTime", activeTime);
  // The first pair is spelled out to fix the element type for the braced ones. Images and texts
  // need separate loops because their Ref types differ.
  for (auto [name, ref] : {std::pair{"turretImg", &turretImg}, {"typeImg", &typeImg}, {"labImg", &labImg},
                           {"armoryImg", &armoryImg}})
    v.Ref(name, *ref);
  for (auto [name, ref] : {std::pair{"damageText", &damageText}, {"damageUpgText", &damageUpgText},
                           {"fireRateText", &fireRateText}, {"fireRateUpgText", &fireRateUpgText},
                           {"propertyText", &propertyText}, {"nameText", &nameText}})
    v.Ref(name, *ref);
  v.Ref("overHeatBtn", overHeatBtn);
}
