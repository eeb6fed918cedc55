#include "scene/game_scenes.h"

#include <memory>

#include "platform/engine.h"
#include "platform/image.h"
#include "presentation/before_main.h"
#include "presentation/scene_fader.h"
#include "scene/main_game_builder.h"
#include "scene/spine_content.h"
#include "scene/ui_builder.h"

namespace {
void RegisterClips(Engine& engine, const SpineContent& spine) {
  for (const auto& [name, clip] : spine.clips) engine.Audio().RegisterClip(name, clip.duration);
}

void BuildBeforeMain(Scene& scene, const SpineContent& spine) {
  std::map<std::string, SceneObject*> named;
  UiBuilder ui(scene, named);
  for (const auto& root : spine.beforeMainUi) ui.Build(root);
  SceneObject* faderObj = named.count("SceneFader") ? named.at("SceneFader") : nullptr;
  if (!faderObj) throw std::runtime_error("content/ui.json: /beforeMain: no UI element named \"SceneFader\"");
  auto* fader = faderObj->AddComponent<SceneFader>();
  fader->img = faderObj->GetComponent<Image>();
  fader->curve = spine.fadeCurve;
  if (Image* img = fader->img.Get()) img->raycastTarget = false;
  auto* before = scene.CreateObject("BeforeMain")->AddComponent<BeforeMain>();
  before->sf = fader;
  before->waitSeconds = spine.openingSeconds;
}
}  // namespace

void RegisterGameScenes(Engine& engine, const nlohmann::json& content) {
  auto spine = std::make_shared<const SpineContent>(SpineContent::Parse(content));
  RegisterClips(engine, *spine);
  const nlohmann::json* json = &content;
  engine.RegisterScene("BeforeMain", [spine](Scene& scene) { BuildBeforeMain(scene, *spine); });
  engine.RegisterScene("MainGame", [spine, json](Scene& scene) {
    RegisterClips(scene.GetEngine(), *spine);
    MainGameBuilder(scene, *json, *spine).Build();
  });
}
