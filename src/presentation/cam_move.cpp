#include "presentation/cam_move.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/build_manager.h"
#include "core/game_manager.h"
#include "core/stored_keys.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scene_object.h"
#include "platform/screen.h"
#include "platform/time.h"

void CamMove::Start() {
  maxMoveSpeed = stored::MoveSpeed.Float();
  startZoomSpeed = stored::ZoomSpeed.Float();
}

bool CamMove::Blocked() const { return zoomAction || BoardBlocked(); }

bool CamMove::BoardBlocked() const {
  if (Input::IsPointerOverUI()) return true;
  GameManager* gm = GameManager::Inst.Get();
  if (!gm) return true;
  return gm->GetWaveStartBtn() || gm->GetPreObj() || gm->GetEnemyCanvasOpen() || !gm->CamCanMoveCheck() ||
         gm->GetUpgradeCanvasOpne();
}

void CamMove::Update() {
  if (PinchStep() || Blocked()) return;
  PanStep(Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp(), Input::PointerPosition());
}

bool CamMove::PinchStep() {
  bool two = Input::PointerCount() == 2 && !BoardBlocked();
  if (two) {
    float d = glm::distance(Input::TouchPosition(0), Input::TouchPosition(1));
    if (!pinching_) {
      // The press stops being a tap or a drag for good.
      pinching_ = pinchPress_ = true;
      pinchDistance_ = d;
      isTouch = false;
      moveSpeed = 0;
      return true;
    }
    // The board follows the fingers: spreading them to twice the distance
    // brings the camera to half its height, within the zoom limits.
    if (std::abs(d - pinchDistance_) < pinchStep) return true;
    PinchZoom(pinchDistance_ / d);
    pinchDistance_ = d;
    return true;
  }
  pinching_ = false;
  // The finger left over after a pinch neither drags nor taps, up to and
  // including the frame it lifts.
  bool wasPinch = pinchPress_;
  if (Input::PointerCount() == 0) pinchPress_ = false;
  return wasPinch;
}

bool CamMove::PointerHit(const glm::vec2& pointer) { return BuildManager::PointerBoardHit(pointer, hit); }

void CamMove::PanStep(bool pressed, bool held, bool released, const glm::vec2& pointer) {
  float dt = Time::DeltaTime();
  if (moveSpeed > 0) {
    transform().Translate(dir * moveSpeed * dt, true);
    moveSpeed -= brakeSpeed * dt;
  }
  if (pressed) {
    moveSpeed = 0;
    if (PointerHit(pointer)) {
      downPos = hit.point;
      isTouch = true;
    }
  }
  if (held && PointerHit(pointer)) {
    float d = glm::length(downPos - hit.point);
    if (isTouch) {
      if (d > 0.1f) isTouch = false;
    } else {
      dir = d <= 1e-5f ? glm::vec3(0) : (downPos - hit.point) / d;
      LimitMoveDir();
      moveSpeed = std::min(2 * d, maxMoveSpeed);
    }
  }
  if (released && isTouch) {
    isTouch = false;  // one tap per press
    if (PointerHit(pointer)) {
      glm::ivec2 c = BuildManager::RoundToCell(hit.point);
      if (GameManager::Inst) GameManager::Inst->CheckTAndBCanvas(c.x, c.y);
    }
  }
}

void CamMove::LimitMoveDir() {
  glm::vec3 p = transform().Position();
  if ((p.x < limitMinX && dir.x < 0) || (p.x > limitMaxX && dir.x > 0)) dir.x = 0;
  if ((p.z < limitMinZ && dir.z < 0) || (p.z > limitMaxZ && dir.z > 0)) dir.z = 0;
}

void CamMove::ZoomIn() {
  zoomAction = true;
  if (!canZoomIn) return;
  canZoomOut = true;
  zoomSpeed = startZoomSpeed;
}

void CamMove::ZoomOut() {
  zoomAction = true;
  if (!canZoomOut) return;
  canZoomIn = true;
  zoomSpeed = -startZoomSpeed;
}

void CamMove::ZoomExit() {
  zoomAction = false;
  zoomSpeed = 0;
}

void CamMove::PinchZoom(float ratio) {
  Transform& t = transform();
  glm::vec3 forward = t.Forward();
  if (forward.y > -1e-3f) return;  // a camera that does not look down has no height to scale
  MoveAlongView(t.Position().y * (ratio - 1) / forward.y);
}

void CamMove::MoveAlongView(float along) {
  Transform& t = transform();
  glm::vec3 p = t.Position(), forward = t.Forward();
  if (forward.y > -1e-3f) return;
  float target = std::clamp(p.y + forward.y * along, zoomMinY, zoomMaxY);
  t.Translate(forward * ((target - p.y) / forward.y), true);
  // At a limit the buttons stop there too.
  canZoomIn = target > zoomMinY;
  canZoomOut = target < zoomMaxY;
  FogFollowsHeight();
}

void CamMove::FitPoints(const std::vector<glm::vec2>& points) {
  Camera* cam = gameObject()->GetComponent<Camera>();
  if (!cam || points.empty()) return;
  // The fit rectangle around the middle of the view, in canvas units.
  glm::vec2 canvas = Screen::CanvasSize();
  glm::vec2 mid = glm::vec2(cam->WorldToScreenPoint(transform().Position() + transform().Forward()));
  glm::vec2 below = mid - glm::vec2(fitSide, fitBottom), above = canvas - glm::vec2(fitSide, fitTop) - mid;
  if (below.x <= 0 || below.y <= 0 || above.x <= 0 || above.y <= 0) return;
  // Moving `along` the view axis keeps a point's offset across it, so its
  // offset on the screen scales by depth / (depth - along): each point
  // allows at most depth * (1 - offset / room) on each axis.
  float along = std::numeric_limits<float>::infinity();
  for (glm::vec2 c : points) {
    glm::vec3 s = cam->WorldToScreenPoint(glm::vec3(c.x, 0, c.y));
    if (s.z <= 0) return;  // behind the camera: nothing sensible to fit
    glm::vec2 off = glm::vec2(s) - mid;
    for (int a = 0; a < 2; ++a) {
      float room = off[a] < 0 ? below[a] : above[a];
      along = std::min(along, s.z * (1 - std::abs(off[a]) / room));
    }
  }
  MoveAlongView(along);
}

void CamMove::FitGround() {
  BuildManager* bm = BuildManager::Inst.Get();
  if (!bm) return;
  // A cell's ground reaches half a cell past its centre.
  float pad = 0.5f + fitMargin;
  std::vector<glm::vec2> corners;
  for (int x = 0; x < static_cast<int>(bm->haveGround.size()); ++x)
    for (int z = 0; z < static_cast<int>(bm->haveGround[x].size()); ++z)
      if (bm->haveGround[x][z])
        for (glm::vec2 d : {glm::vec2(-pad, -pad), glm::vec2(-pad, pad), glm::vec2(pad, -pad), glm::vec2(pad, pad)})
          corners.push_back(glm::vec2(x, z) + d);
  FitPoints(corners);
}

void CamMove::FogFollowsHeight() {
  if (Camera* cam = gameObject()->GetComponent<Camera>()) {
    float y = transform().Position().y;
    cam->fogStart = y + 3;
    cam->fogEnd = y + 14;
  }
}

void CamMove::LateUpdate() {
  // A run's first view shows its ground (new or resumed, the board is laid
  // by now); tools and scripts keep the authored view.
  GameManager* gm = GameManager::Inst.Get();
  if (!framed_ && gm && gm->gameStart) {
    framed_ = true;
    if (Engine::Current().Caps().playerAtScreen) FitGround();
  }
  if (!zoomAction) return;
  Transform& t = transform();
  glm::vec3 p = t.Position();
  if (p.y < zoomMinY) {
    canZoomIn = false;
    t.SetPosition(glm::vec3(p.x, zoomMinY, p.z));
    zoomSpeed = 0;
  } else if (p.y > zoomMaxY) {
    canZoomOut = false;
    t.SetPosition(glm::vec3(p.x, zoomMaxY, p.z));
    zoomSpeed = 0;
  } else {
    t.Translate(t.Forward() * zoomSpeed * Time::DeltaTime(), true);
    FogFollowsHeight();
  }
}

void CamMove::VisitFields(FieldVisitor& v) {
  v.Field("dir", dir);
  v.Field("maxMoveSpeed", maxMoveSpeed);
  v.Field("moveSpeed", moveSpeed);
  v.Field("brakeSpeed", brakeSpeed);
  v.Field("isTouch", isTouch);
  v.Field("downPos", downPos);
  v.Field("limitMinX", limitMinX);
  v.Field("limitMaxX", limitMaxX);
  v.Field("limitMinZ", limitMinZ);
  v.Field("limitMaxZ", limitMaxZ);
  v.Field("zoomMinY", zoomMinY);
  v.Field("zoomMaxY", zoomMaxY);
  v.Field("startZoomSpeed", startZoomSpeed);
  v.Field("zoomSpeed", zoomSpeed);
  v.Field("zoomAction", zoomAction);
  v.Field("canZoomIn", canZoomIn);
  v.Field("canZoomOut", canZoomOut);
  v.Field("pinchStep", pinchStep);
  v.Field("fitMargin", fitMargin);
  v.Field("fitTop", fitTop);
  v.Field("fitBottom", fitBottom);
  v.Field("fitSide", fitSide);
}
