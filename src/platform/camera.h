#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/physics_world.h"
#include "platform/rect_transform.h"

// A perspective camera drawing to the whole device screen. Screen points are
// in canvas units (the 1080 x 1920 reference, origin bottom-left, y up; see
// Screen), so they line up with the UI and with the pointer.
//
// Handedness: the camera looks along its transform's Forward() (+Z), with
// Right() (+X) to the right of the picture and Up() (+Y) at its top. The
// view matrix maps Right to eye +x, Up to eye +y and Forward to eye -z (the
// GL eye space), which mirrors the z axis, so a GL renderer can use
// ViewMatrix() and ProjectionMatrix() as they are (flip the triangle winding
// for face culling).
class Camera final : public Component {
 public:
  TD_COMPONENT(Camera)
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  glm::vec4 backgroundColor{0.2f, 0.3f, 0.4f, 1};
  bool fog = false;
  float fogStart = 0;
  float fogEnd = 300;
  glm::vec4 fogColor{0.7f, 0.8f, 0.9f, 1};

  // The first camera enabled (and still enabled) in the current engine.
  static Camera* Main();
  void OnEnable() override;
  void OnDisable() override;

  // Width over height of the device screen.
  static float Aspect();
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  // x, y: canvas units; z: distance in front of the camera along Forward()
  // (negative behind it, where x and y mean nothing).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // From the near plane through the screen point, direction normalised.
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  void VisitFields(FieldVisitor& v) override;

  // The camera's world axes and lens, kept while its transform, field of
  // view and the screen stay as they were: a frame's worth of projected
  // points share them.
  struct Axes {
    uint64_t version = 0;  // 0: not made yet
    float fieldOfView = 0;
    glm::vec3 position{0}, right{0}, up{0}, forward{0};
    float halfHeight = 0;
    uint64_t screenVersion = 0;  // the screen the view rect and aspect are of
    Rect view;
    float aspect = 1;

    // What WorldToScreenPoint gives while the camera stands as it did.
    glm::vec3 Project(const glm::vec3& world) const;
  };
  // Read once for many points in a row that do not move the camera.
  const Axes& CurrentAxes() const;

 private:
  mutable Axes axes_;
};
