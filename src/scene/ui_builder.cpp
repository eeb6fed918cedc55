#include "scene/ui_builder.h"

#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/text.h"

namespace {
TextAlign AlignOf(const std::string& a) {
  if (a == "left") return TextAlign::Left;
  if (a == "right") return TextAlign::Right;
  return TextAlign::Center;
}
}  // namespace

SceneObject* UiBuilder::Build(const SceneContent::UiNode& node, SceneObject* parent) {
  SceneObject* obj = scene_.CreateObject(node.name, parent);
  auto* rt = obj->AddComponent<RectTransform>();
  if (node.stretch) {
    rt->anchorMin = glm::vec2(0);
    rt->anchorMax = glm::vec2(1);
    rt->pivot = glm::vec2(0.5f);
    rt->sizeDelta = glm::vec2(0);
    rt->anchoredPosition = glm::vec2(0);
  } else {
    rt->anchorMin = rt->anchorMax = node.anchor;
    rt->pivot = node.pivot;
    rt->sizeDelta = node.size;
    rt->anchoredPosition = node.pos;
  }
  AddLooks(obj, node);
  named_.emplace(node.name, obj);  // a repeated name keeps its first element
  for (const auto& child : node.children) Build(child, obj);
  obj->SetActive(node.active);
  return obj;
}

void UiBuilder::AddLooks(SceneObject* obj, const SceneContent::UiNode& node) {
  if (node.type == "canvas") obj->AddComponent<Canvas>()->sortOrder = node.sortOrder;
  bool wantsImage = node.type == "image" || node.type == "button" || node.color || !node.sprite.empty();
  if (wantsImage && node.type != "text") {
    auto* img = obj->AddComponent<Image>();
    img->sprite = node.sprite;
    if (node.color) img->color = *node.color;
    // Plain panels still block taps from reaching the board below them.
    img->raycastTarget = true;
  }
  if (node.type == "text" && node.back) {
    // A backdrop that shows and hides with its text, so a notice reads over
    // the board; it never takes a tap meant for what lies below.
    auto* img = obj->AddComponent<Image>();
    img->sprite = node.sprite;
    img->color = *node.back;
    img->raycastTarget = false;
  }
  if (node.type == "text" || (node.type == "button" && !node.text.empty())) {
    auto* text = obj->AddComponent<Text>();
    text->text = node.text;
    text->fontSize = node.fontSize;
    text->alignment = AlignOf(node.align);
    if (node.type == "text" && node.color) text->color = *node.color;
  }
  if (node.type == "button") obj->AddComponent<Button>()->interactable = node.interactable;
}
