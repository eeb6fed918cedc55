#pragma once
#include <string>

#include <glm/glm.hpp>

class Scene;
class SceneObject;
class Text;

// Small builders for UI made in code under authored panels.
// A child element centred on its parent's middle, offset by `pos`.
SceneObject* UiElement(Scene& scene, SceneObject* parent, const std::string& name, glm::vec2 pos, glm::vec2 size);
// A label on `o`.
Text* UiText(SceneObject* o, const std::string& text, float fontSize);
