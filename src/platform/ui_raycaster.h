#pragma once
#include <vector>

#include <glm/glm.hpp>

class Scene;
class SceneObject;

// Finds the UI elements under a canvas point. An element is hit when it is
// shown, its RectTransform contains the point and it has an enabled Image or
// Text with raycastTarget set. Canvases and elements stack as Canvas
// describes; the topmost hit is the one the pointer reaches.
class UiRaycaster {
 public:
  static bool IsTarget(const SceneObject& object);
  // Every hit element, topmost first.
  static std::vector<SceneObject*> RaycastAll(const Scene& scene, const glm::vec2& point);
  static SceneObject* Topmost(const Scene& scene, const glm::vec2& point);

 private:
  static void Collect(const Scene& scene, const glm::vec2& point, bool firstOnly, std::vector<SceneObject*>& hits);
};
