/*
 * Registers a builder under the name "Demo" that assembles a camera, a cube with a collider, and a
 * canvas holding a button and a label. The controller is the hub, and the builder links the cube,
 * the button and the label to it by hand. Its object is therefore created before the canvas parts
 * that refer to it.
 */
#include "app/demo_scene.h"

#include "app/demo_controller.h"
#include "app/demo_cube.h"
#include "platform/box_collider.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/mesh_renderer.h"
#include "platform/rect_transform.h"
#include "platform/text.h"

namespace {
SceneObject* UiElement(Scene& scene, const std::string& name, SceneObject* parent, glm::vec2 anchor, glm::vec2 size,
                       glm::vec2 offset) {
  SceneObject* o = scene.CreateObject(name, parent);
  auto* rect = o->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = anchor;
  rect->sizeDelta = size;
  rect->anchoredPosition = offset;
  return o;
}

void BuildDemo(Scene& scene) {
  SceneObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->AddComponent<Camera>();
  cameraObject->transform.SetPosition({0, 6, -8});
  cameraObject->transform.LookAt({0, 0, 0});

  SceneObject* cube = scene.CreateObject("Cube");
  cube->AddComponent<MeshRenderer>()->model = "demo_cube";
  cube->AddComponent<BoxCollider>()->size = glm::vec3(2);

  SceneObject* controllerObject = scene.CreateObject("DemoController");
  auto* controller = controllerObject->AddComponent<DemoController>();
  controller->cube = cube;
  // The links run both ways: the controller spins the cube, and the cube reports its taps to the
  // controller.
  cube->AddComponent<DemoCube>()->controller = controller;

  SceneObject* canvas = scene.CreateObject("DemoCanvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>()->anchorMax = glm::vec2(1);

  SceneObject* button = UiElement(scene, "demoBtn", canvas, {0.5f, 0.1f}, {600, 160}, {0, 0});
  button->AddComponent<Image>()->color = {0.2f, 0.55f, 0.9f, 1};
  // The listener holds a plain pointer, so the controller has to live for as long as the button
  // can be clicked.
  button->AddComponent<Button>()->AddListener([controller] { controller->OnClick(); });

  SceneObject* label = UiElement(scene, "counterText", canvas, {0.5f, 0.9f}, {900, 120}, {0, 0});
  auto* text = label->AddComponent<Text>();
  text->fontSize = 64;
  controller->counterText = text;
}
}  // namespace

void RegisterDemoScene(Engine& engine) { engine.RegisterScene("Demo", BuildDemo); }
