#pragma once
#include <functional>
#include <memory>
#include <string>

class SceneObject;

// A recipe for an object tree: the builder adds components and children to a
// fresh root. Builders capture their data (usually parsed content) by value.
// Instantiating runs the builder with lifecycle calls held back, then runs
// Awake and OnEnable over the finished tree.
struct ObjectTemplate {
  std::string name;
  std::function<void(SceneObject& root)> build;
};

using TemplateRef = std::shared_ptr<const ObjectTemplate>;

inline TemplateRef MakeTemplate(std::string name, std::function<void(SceneObject&)> build) {
  return std::make_shared<const ObjectTemplate>(ObjectTemplate{std::move(name), std::move(build)});
}
