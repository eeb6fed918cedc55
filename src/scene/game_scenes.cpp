/*
 * Parses the content once, before either scene is registered, and hands the result to two builder
 * callbacks. Each callback owns a share of the parsed content, so it stays valid as long as the
 * callbacks do. The opening scene is built here from its UI tree, while the game scene is left to
 * MainGameBuilder, which also reads the raw JSON through a plain pointer.
 */
#include "scene/game_scenes.h"

#include <memory>

#include "platform/engine.h"
#include "platform/image.h"
#include "presentation/before_main.h"
#include "presentation/scene_fader.h"
#include "scene/main_game_builder.h"
#include "scene/content/scene_content.h"
#include "scene/ui_builder.h"

namespace {
void RegisterClips(Engine& engine, const SceneContent& sceneContent) {
  for (const auto& [name, clip] : sceneContent.clips) engine.Audio().RegisterClip(name, clip.duration);
}

void BuildBeforeMain(Scene& scene, const SceneContent& sceneContent) {
  std::map<std::string, SceneObject*> named;
  UiBuilder ui(scene, named);
  for (const auto& root : sceneContent.beforeMainUi) ui.Build(root);
  // Tested with count first, so a layout without the fader fails with its content path instead of
  // a bare std::out_of_range.
  SceneObject* faderObj = named.count("SceneFader") ? named.at("SceneFader") : nullptr;
  if (!faderObj) throw std::runtime_error("content/ui.json: /beforeMain: no UI element named \"SceneFader\"");
  auto* fader = faderObj->AddComponent<SceneFader>();
  fader->img = faderObj->GetComponent<Image>();
  fader->curve = sceneContent.fadeCurve;
  if (Image* img = fader->img.Get()) img->raycastTarget = false;
  auto* before = scene.CreateObject("BeforeMain")->AddComponent<BeforeMain>();
  before->sf = fader;
  before->waitSeconds = sceneContent.openingSeconds;
}
}  // namespace

void RegisterGameScenes(Engine& engine, const nlohmann::json& content) {
  auto sceneContent = std::make_shared<const SceneContent>(SceneContent::Parse(content));
  RegisterClips(engine, *sceneContent);
  const nlohmann::json* json = &content;
  engine.RegisterScene("BeforeMain", [sceneContent](Scene& scene) { BuildBeforeMain(scene, *sceneContent); });
  engine.RegisterScene("MainGame", [sceneContent, json](Scene& scene) {
    RegisterClips(scene.GetEngine(), *sceneContent);
    MainGameBuilder(scene, *json, *sceneContent).Build();
  });
}
