/*
 * Fills a panel's wave numbers whenever it is enabled and keeps its tip changing while it is
 * shown. TipCo counts tipActiveTime down and fades the tip, and ChangeTip moves to the next one
 * and restarts the count.
 */
#include "presentation/wave_text_noti.h"

#include <algorithm>

#include "core/stored_keys.h"
#include "core/ui_refs.h"
#include "platform/engine.h"
#include "platform/time.h"
#include "waves/wave_spawner.h"

void WaveTextNoti::OnEnable() {
  if (WaveSpawner* ws = WaveSpawner::Inst) ui::SetText(curText, std::to_string(ws->currentWave));
  ui::SetText(bestText, std::to_string(stored::BestWave.Int()));
  tipActiveTime = 5;
  StartRoutine(TipCo());
}

// Moving on while hidden means the next showing opens with a different tip, if there is more than
// one.
void WaveTextNoti::OnDisable() { ChangeTip(); }

void WaveTextNoti::SetTipAlpha(float a) {
  if (Text* t = tipText.Get()) t->color.a = std::clamp(a, 0.0f, 1.0f);
}

TimedRoutine WaveTextNoti::TipCo() {
  double last = Time::RealTimeExact();
  while (true) {
    co_await WaitForSecondsRealtime(0.05);
    // Count the real time that passed: at a low frame rate a 0.05 s wait
    // lasts a whole frame or two, and the tips must still keep five seconds.
    double now = Time::RealTimeExact();
    tipActiveTime -= static_cast<float>(now - last);
    last = now;
    // The seconds left serve as the alpha: 0.4 s left gives 0.4.
    if (tipActiveTime < 1) SetTipAlpha(tipActiveTime);
    if (tipActiveTime <= 1e-4f) ChangeTip();
  }
}

void WaveTextNoti::ChangeTip() {
  if (tipContents.empty()) return;
  // The index steps before it is used, so from 0 three tips run 1, 2, 0.
  if (++tipIndex >= static_cast<int>(tipContents.size())) tipIndex = 0;
  ui::SetText(tipText, tip + tipContents[tipIndex]);
  tipActiveTime = 5;
  SetTipAlpha(1);
}

void WaveTextNoti::VisitFields(FieldVisitor& v) {
  v.Field("tipIndex", tipIndex);
  v.Field("tipContents", tipContents);
  v.Field("tip", tip);
  v.Field("tipActiveTime", tipActiveTime);
  v.Ref("curText", curText);
  v.Ref("bestText", bestText);
  v.Ref("tipText", tipText);
}
