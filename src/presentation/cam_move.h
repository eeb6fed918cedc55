#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/physics_world.h"

// The board camera: one finger pans it (with inertia), a short tap selects
// the cell under the finger, and the two zoom buttons or a two-finger pinch
// move it in and out.
class CamMove : public Component {
 public:
  TD_COMPONENT(CamMove)
  glm::vec3 dir{0};
  float maxMoveSpeed = 20;
  float moveSpeed = 10;
  float brakeSpeed = 20;
  RaycastHit hit;
  bool isTouch = false;
  glm::vec3 downPos{0};
  float limitMinX = 15, limitMaxX = 110, limitMinZ = -3, limitMaxZ = 90;
  float zoomMinY = 10, zoomMaxY = 32;
  float startZoomSpeed = 5;
  float zoomSpeed = 10;
  bool zoomAction = false;
  bool canZoomIn = true;
  bool canZoomOut = true;
  // Change of the distance between two fingers, in canvas units, that counts
  // as one frame of zooming; smaller changes add up, so finger jitter does not
  // shake the camera.
  float pinchStep = 8;
  // Framing a run's first view for a person at the screen: board cells kept
  // around the ground, and canvas units kept clear at the top (the HUD), the
  // bottom (the toolbar) and each side.
  float fitMargin = 0.5f;
  float fitTop = 300, fitBottom = 220, fitSide = 20;

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override;

  float GetMoveSpeed() const { return maxMoveSpeed; }
  void SetMoveSpeed(float value) { maxMoveSpeed = value; }
  float GetZoomSpeed() const { return startZoomSpeed; }
  void SetZoomSpeed(float value) { startZoomSpeed = value; }
  void ZoomIn();
  void ZoomOut();
  void ZoomExit();

  // One frame of pan and tap, given the pointer state; Update feeds it from
  // the input system.
  void PanStep(bool pressed, bool held, bool released, const glm::vec2& pointer);
  void LimitMoveDir();
  bool Blocked() const;
  // One frame of two-finger zoom; true while the frame belongs to a pinch (no
  // pan and no tap then).
  bool PinchStep();
  // Scales the camera's height by `ratio` along its view axis, within the limits.
  void PinchZoom(float ratio);
  // Moves the camera along its view axis, so the board point at the middle of
  // the view stays there, as close as every board point (x, z) still shows on
  // the screen less the fit bands, within the zoom limits.
  void FitPoints(const std::vector<glm::vec2>& points);
  // FitPoints on the corners of the run's ground cells, the fit margin out.
  void FitGround();

 private:
  bool PointerHit(const glm::vec2& pointer);
  // Everything that stops the board from reacting to the fingers, apart from
  // a held zoom.
  bool BoardBlocked() const;
  void FogFollowsHeight();
  // Puts the camera `along` units further along its view axis, within the
  // zoom limits, and says which way it can still zoom.
  void MoveAlongView(float along);

  bool framed_ = false;      // this run's first view has been framed

  bool pinching_ = false;    // two fingers are zooming now
  bool pinchPress_ = false;  // the current press has been a pinch
  float pinchDistance_ = 0;  // finger distance at the last zoom decision
};
