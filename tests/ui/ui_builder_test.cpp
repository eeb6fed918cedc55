// A notice with a backdrop: the backdrop sits on the text's own object (so it
// shows and hides with it) and never takes a tap from a button below.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/image.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/ui_raycaster.h"
#include "scene/ui_builder.h"

namespace {

SceneContent::UiNode NodeOf(const std::string& name, const std::string& type, glm::vec2 size) {
  SceneContent::UiNode n;
  n.name = name;
  n.type = type;
  n.size = size;
  return n;
}

TEST(UiBuilder, ATextBackdropShowsWithItsTextAndLetsTapsThrough) {
  Screen::Reset();
  Engine engine;
  Scene& scene = engine.GetScene();
  SceneContent::UiNode canvas = NodeOf("Canvas", "canvas", {100, 100});
  canvas.stretch = true;
  SceneContent::UiNode button = NodeOf("below", "button", {400, 200});
  SceneContent::UiNode notice = NodeOf("notice", "text", {600, 100});
  notice.text = "Not enough";
  notice.sprite = "pill";
  notice.color = glm::vec4(1, 0.3f, 0.3f, 1);
  notice.back = glm::vec4(0, 0, 0, 0.8f);
  canvas.children = {button, notice};
  std::map<std::string, SceneObject*> named;
  UiBuilder(scene, named).Build(canvas);

  SceneObject* n = named.at("notice");
  Image* back = n->GetComponent<Image>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->sprite, "pill");
  EXPECT_EQ(back->color, glm::vec4(0, 0, 0, 0.8f));
  EXPECT_EQ(n->GetComponent<Text>()->color, glm::vec4(1, 0.3f, 0.3f, 1));
  // The notice lies over the middle of the button; a tap there reaches the button.
  glm::vec2 centre(540, 960);
  EXPECT_EQ(UiRaycaster::Topmost(scene, centre), named.at("below"));
  // A text without a backdrop stays a bare label.
  SceneContent::UiNode label = NodeOf("label", "text", {100, 50});
  label.color = glm::vec4(1);
  EXPECT_EQ(UiBuilder(scene, named).Build(label)->GetComponent<Image>(), nullptr);
}

}  // namespace
