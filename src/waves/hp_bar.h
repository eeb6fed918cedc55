#pragma once
#include <vector>

#include "platform/component.h"
#include "platform/object_template.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

class Camera;
class EnemyMove;
class RectTransform;

// The screen layer of enemy health bars; keeps each bar over its enemy.
class HPBar : public Component {
 public:
  TD_COMPONENT(HPBar)
  TemplateRef hpBar;                       // bar template (a HealthSlider)
  std::vector<Ref<EnemyMove>> enemyList;   // parallel to hpBarList
  std::vector<Ref<SceneObject>> hpBarList;
  Ref<Camera> uiCam;

  void LateUpdate() override;
  SceneObject* AddHPBar(SceneObject* e);
  void RemoveHPBar(SceneObject* e, SceneObject* bar);
  void HPBarClear();
  void NewWaveClearHpBar();
  void VisitFields(FieldVisitor& v) override;

 private:
  RectTransform* BarRect(size_t index, SceneObject* bar);
  // Each bar's RectTransform by list index, looked up again only when the
  // bar there is another one.
  std::vector<Ref<RectTransform>> barRects_;
};
