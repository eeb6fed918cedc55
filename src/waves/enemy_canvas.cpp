#include "waves/enemy_canvas.h"

void EnemyCanvas::OnEnable() {}
void EnemyCanvas::OnDisable() {}
void EnemyCanvas::StartSetting() {}
void EnemyCanvas::EnemyImgSpriteSetting(bool isSpecial) { (void)isSpecial; }
void EnemyCanvas::EnemyTextSetting() {}
void EnemyCanvas::VisitFields(FieldVisitor& v) { v.Field("enemy", enemy); }
