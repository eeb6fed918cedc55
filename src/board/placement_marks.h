#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

class Image;
class PreRoadObj;
class Text;

// What the board shows while a piece is being placed: a mark on every open
// road end (a tick where the shown piece joins, a cross where it does not),
// the attack cells of a turret piece (a framed cell where they cover a road),
// and a Build button that looks unusable while the preview may not be fixed.
// Marks differ in shape as well as colour, so no one has to tell red from green.
class PlacementMarks : public Component {
 public:
  TD_COMPONENT(PlacementMarks)
  std::vector<Ref<SceneObject>> joinMarks;   // one per road
  std::vector<Ref<SceneObject>> rangeMarks;  // enough for the largest attack area
  std::string joinModel, blockedModel, rangeModel, rangeRoadModel;
  float markHeight = 0.25f;
  // Attack cells per turret index as x, z pairs, and whether the turret
  // keeps the facing chosen by the rotation step.
  std::vector<std::vector<int>> turretCells;
  std::vector<bool> turretTurns;
  Ref<Image> fixBtnImg;
  Ref<Text> fixBtnText;
  Ref<SceneObject> fixBlockedImg;
  glm::vec4 fixReadyColor{1}, fixBlockedColor{0.4f, 0.42f, 0.46f, 1};
  glm::vec4 textReadyColor{1}, textBlockedColor{0.7f, 0.72f, 0.76f, 1};

  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override;

  // Brings the marks and the Build button up to date with the preview.
  void Refresh();
  // The attack cells of turret `index` standing at (x, z) with rotation step `step`.
  std::vector<glm::ivec2> AttackCells(int index, int x, int z, int step) const;

 private:
  void ShowJoinMarks(PreRoadObj* p);
  void ShowRange(PreRoadObj* p);
  void ShowFixButton(bool ready);
  static void Place(SceneObject* mark, int x, int z, float y, const std::string& model);
};
