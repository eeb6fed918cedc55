#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/physics_world.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

class MeshRenderer;

// A placement preview: one or two pieces floating over the board, tinted by
// whether they may be placed where they stand, dragged cell by cell.
class PreRoadObj : public Component {
 public:
  TD_COMPONENT(PreRoadObj)
  std::vector<Ref<SceneObject>> roads;  // the pieces; piece 0 on the preview's own cell
  int elsePosX = 0;
  int elsePosZ = 0;
  Ref<MeshRenderer> mesh;
  float preHeight = 0.2f;
  float rotSpeed = 80;
  bool rotDir = false;
  std::vector<int> roadsIndex;
  std::vector<int> objectType;
  std::vector<int> roadNums;
  glm::vec3 rayPos{0};
  RaycastHit hit;
  Ref<SceneObject> notiObj;

  static constexpr glm::vec4 kGreen{0, 1, 0, 0.6f};
  static constexpr glm::vec4 kRed{1, 0, 0, 0.6f};

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void VisitFields(FieldVisitor& v) override;

  // Validity of the preview with piece 0 at (posX, posZ); also sets the cost
  // display and the tint.
  bool CheckRoads(int posX, int posZ);
  // Whether the preview could be fixed with piece 0 at (posX, posZ), leaving
  // the preview, its tint and the cost display as they are.
  bool Fits(int posX, int posZ);
  // Piece i is a road tile (shapes 1 to 6).
  bool IsRoadTile(size_t i) const;
  // The press, the 0.1 s drag check and the release of a drag.
  void PressAt(const glm::vec2& screen);
  void DragCheck();
  void Release();

 private:
  TimedRoutine SettleTiltCo();
  TimedRoutine ReleaseCo();
  void StartTilt();
  void Tint(const glm::vec4& color);
  bool Refuse();
  // The check's result before it is shown: refused (tint only), blocked by a
  // cell (tint and no cost), short of resources, or placeable.
  struct Outcome {
    enum Kind { kRefused, kBlocked, kUnaffordable, kFits } kind = kRefused;
    std::vector<int> roadNums;
    int mineral = 0, gas = 0;
  };
  Outcome Evaluate(int posX, int posZ);
  bool JoinsNoRoad(const std::vector<int>& nums) const;
  RoutineId tilt_ = 0;
};
