/*
 * Builds interface pieces in code: UiElement makes a named child with a RectTransform at a given
 * offset and size, and UiText adds a label to an existing object.
 */
#include "scene/ui_elements.h"

#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/text.h"

SceneObject* UiElement(Scene& scene, SceneObject* parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
  SceneObject* o = scene.CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return o;
}

Text* UiText(SceneObject* o, const std::string& text, float fontSize) {
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  return t;
}
