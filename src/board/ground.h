#pragma once
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

// A pooled ground cell: its surface, a rim while it lies on the border of
// the ground, and now and then a dust decoration.
class Ground : public Component {
 public:
  TD_COMPONENT(Ground)
  Ref<SceneObject> normalGroundObj;
  Ref<SceneObject> specialGroundObj;
  Ref<SceneObject> activeGround;
  Ref<SceneObject> side_Empty;
  Ref<SceneObject> special_Side_Empty;
  std::vector<Ref<SceneObject>> dusts;
  std::vector<Ref<SceneObject>> specialModeDusts;
  Ref<SceneObject> activeDust;
  bool isSpecialMode = false;

  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

  void GroundObjActiveSetting();
  void MakeSideEdge(int posX, int posZ);
  void DustDeactive();
  bool CheckSideCount(int posX, int posZ) const;
  bool CheckCrossTheBorder(int x, int z) const;
};
