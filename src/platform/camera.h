#pragma once
#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/physics_world.h"

// A perspective camera. Screen points are in pixels of the 1080 x 1920
// reference screen, origin bottom-left.
class Camera : public Component {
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

  static Camera* Main();
  void OnEnable() override;
  void OnDisable() override;

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;  // z: distance in front
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  void VisitFields(FieldVisitor& v) override;
};
