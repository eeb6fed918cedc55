/*
 * Picks the main camera and converts between world points and screen points. Enabled cameras sit
 * in one static list shared by all engines, so Main() filters it by the current engine.
 * WorldToScreenPoint() projects through cached axes, while ScreenPointToRay() reads the transform
 * and screen directly and applies the inverse formula.
 */
#include "platform/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine.h"
#include "platform/ref.h"
#include "platform/scene_object.h"
#include "platform/screen.h"

namespace {
// In order of enabling; Main() picks the first that still qualifies.
std::vector<Ref<Camera>>& Enabled() {
  static std::vector<Ref<Camera>> cameras;
  return cameras;
}

// A 90 degree field of view gives tan(45) = 1, so at depth 10 the picture reaches 10 units above
// and below its centre.
float HalfHeightAtUnitDistance(float fieldOfView) { return std::tan(glm::radians(fieldOfView) * 0.5f); }
}  // namespace

Camera* Camera::Main() {
  auto& cameras = Enabled();
  // Dead references go first, because the loop below uses each camera without a null check.
  std::erase_if(cameras, [](const Ref<Camera>& c) { return !c; });
  Engine* current = Engine::HasCurrent() ? &Engine::Current() : nullptr;
  for (const Ref<Camera>& ref : cameras) {
    Camera* c = ref.Get();
    if (c->IsActiveAndEnabled() && &c->GetScene().GetEngine() == current) return c;
  }
  return nullptr;
}

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() {
  std::erase_if(Enabled(), [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

float Camera::Aspect() {
  glm::vec2 size = Screen::ViewRect().Size();
  return size.x / size.y;
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  glm::vec3 r = t.Right(), u = t.Up(), f = t.Forward(), p = t.Position();
  // Rows: eye x = right, eye y = up, eye z = -forward (GL looks down -z).
  glm::mat4 view(1);
  for (int col = 0; col < 3; ++col) {
    view[col][0] = r[col];
    view[col][1] = u[col];
    view[col][2] = -f[col];
  }
  // Moves the camera's own position to the eye origin. The forward row is already negated, so its
  // term ends up positive.
  view[3] = glm::vec4(-glm::dot(r, p), -glm::dot(u, p), glm::dot(f, p), 1);
  return view;
}

glm::mat4 Camera::ProjectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

const Camera::Axes& Camera::CurrentAxes() const {
  const Transform& t = transform();
  uint64_t version = t.Version();
  uint64_t screen = Screen::Version();
  // The field of view is a public field with no version of its own, so its value is compared. The
  // screen version covers the view rect and aspect.
  if (axes_.version != version || axes_.fieldOfView != fieldOfView || axes_.screenVersion != screen) {
    axes_ = {version,  fieldOfView, t.Position(), t.Right(), t.Up(), t.Forward(), HalfHeightAtUnitDistance(fieldOfView),
             screen, Screen::ViewRect(), Aspect()};
  }
  return axes_;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const { return CurrentAxes().Project(world); }

glm::vec3 Camera::Axes::Project(const glm::vec3& world) const {
  glm::vec3 d = world - position;
  float depth = glm::dot(d, forward);
  float halfH = halfHeight;
  // Normalised device coordinates, -1..1 across the screen.
  glm::vec2 ndc(glm::dot(d, right) / (depth * halfH * aspect), glm::dot(d, up) / (depth * halfH));
  // Maps -1..1 onto the view rect: across a view from 0 to 1080, an ndc.x of 0.5 becomes 0.75 *
  // 1080 = 810.
  glm::vec2 screen = view.min + (ndc * 0.5f + 0.5f) * view.Size();
  return {screen, depth};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  const Transform& t = transform();
  Rect view = Screen::ViewRect();
  // Undoes the mapping in Project(): 810 of 1080 gives 0.75 * 2 - 1 = 0.5.
  glm::vec2 ndc = (screen - view.min) / view.Size() * 2.0f - 1.0f;
  float halfH = HalfHeightAtUnitDistance(fieldOfView);
  // The point of the plane one unit in front that the screen point shows.
  glm::vec3 unit = t.Forward() + t.Right() * (ndc.x * halfH * Aspect()) + t.Up() * (ndc.y * halfH);
  // The start point uses unit before normalising: its forward part is exactly 1, so scaling by
  // nearClip lands on the near plane even at the picture's edges, where a normalised vector would
  // fall short.
  return {t.Position() + unit * nearClip, glm::normalize(unit)};
}

void Camera::VisitFields(FieldVisitor& v) {
  v.Field("fieldOfView", fieldOfView);
  v.Field("nearClip", nearClip);
  v.Field("farClip", farClip);
  v.Field("backgroundColor", backgroundColor);
  v.Field("fog", fog);
  v.Field("fogStart", fogStart);
  v.Field("fogEnd", fogEnd);
  v.Field("fogColor", fogColor);
}
