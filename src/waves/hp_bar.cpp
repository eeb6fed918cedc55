#include "waves/hp_bar.h"

void HPBar::LateUpdate() {}
SceneObject* HPBar::AddHPBar(SceneObject* e) { (void)e; return nullptr; }
void HPBar::RemoveHPBar(SceneObject* e, SceneObject* bar) { (void)e, (void)bar; }
void HPBar::HPBarClear() {}
void HPBar::NewWaveClearHpBar() {
  enemyList.clear();
  hpBarList.clear();
}
void HPBar::VisitFields(FieldVisitor& v) {}
