#include "combat/turret_canvas.h"

void TurretCanvas::OnEnable() {}
void TurretCanvas::OnDisable() {}
void TurretCanvas::ImgAndTextSetting(int turretIndex, int damage, float rate, int damageUpg, int fireRateUpg,
                                     bool overHeat, bool lab, bool armory, bool percentDamage) {}
int TurretCanvas::TypeIntCheck(int turretIndex) const {
  static const int kCategory[8] = {0, 0, 2, 3, 1, 2, 1, 3};
  int r = turretIndex % 8;
  return r < 0 ? 3 : kCategory[r];
}
void TurretCanvas::OverHeatBtnImgChange() {}
void TurretCanvas::VisitFields(FieldVisitor& v) { v.Field("activeTime", activeTime); }
TimedRoutine TurretCanvas::ActiveTimeCo() { co_return; }
