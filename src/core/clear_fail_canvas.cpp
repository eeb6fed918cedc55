/*
 * Turns a run's totals into the label strings of a result panel. The caller passes seven totals,
 * while the wave reached is read from the live WaveSpawner and the best from stored BestWave, so
 * those two reflect the moment of the call.
 */
#include "core/clear_fail_canvas.h"

#include <string>

#include "core/stored_keys.h"
#include "core/ui_refs.h"
#include "platform/engine.h"
#include "waves/wave_spawner.h"

void ClearFailCanvas::SetTexts(int gem, int kill, int buildT, int buildB, int gold, int min, int gas) {
  ui::SetText(gemText, std::to_string(gem));
  ui::SetText(killText, std::to_string(kill) + "Kill");
  // 12 and 3 give "12T/3B".
  ui::SetText(buildText, std::to_string(buildT) + "T/" + std::to_string(buildB) + "B");
  ui::SetText(goldText, "x" + std::to_string(gold));
  ui::SetText(mineralText, "x" + std::to_string(min));
  ui::SetText(gasText, "x" + std::to_string(gas));
  // With no spawner, curText keeps its earlier text.
  if (WaveSpawner* ws = WaveSpawner::Inst) ui::SetText(curText, std::to_string(ws->currentWave));
  ui::SetText(bestText, std::to_string(stored::BestWave.Int()));
}

void ClearFailCanvas::VisitFields(FieldVisitor& v) {
  for (auto [name, ref] : {std::pair{"gemText", &gemText}, {"killText", &killText}, {"buildText", &buildText},
                           {"goldText", &goldText}, {"mineralText", &mineralText}, {"gasText", &gasText},
                           {"curText", &curText}, {"bestText", &bestText}})
    v.Ref(name, *ref);
}
