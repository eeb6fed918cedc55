#pragma once
#include <map>
#include <string>

#include "scene/content/scene_content.h"

class Scene;
class SceneObject;

// Makes the scene objects of an authored UI tree: a RectTransform on every
// element, a Canvas on canvases, Image / Text / Button by element type (a
// text with a `back` colour gets an Image behind it, in its sprite's shape).
// Every element is recorded in `named` under its name (the first one when
// a name repeats; find the others by path).
class UiBuilder {
 public:
  UiBuilder(Scene& scene, std::map<std::string, SceneObject*>& named) : scene_(scene), named_(named) {}
  SceneObject* Build(const SceneContent::UiNode& node, SceneObject* parent = nullptr);

 private:
  void AddLooks(SceneObject* obj, const SceneContent::UiNode& node);
  Scene& scene_;
  std::map<std::string, SceneObject*>& named_;
};
