#pragma once
#include <string>

#include "scene/content/content_view.h"
#include "scene/field_wiring.h"
#include "scene/scene_parts.h"
#include "scene/content/scene_content.h"

class GameManager;
class SoundManager;
class Button;

// Assembles "MainGame": the core controllers, the three pools, the sound
// player, the authored UI, then the board and wave objects (through their
// hooks), and finally fills the pools and wires every authored reference and
// button of the core.
class MainGameBuilder {
 public:
  MainGameBuilder(Scene& scene, const nlohmann::json& content, const SceneContent& sceneContent);
  void Build();

  SceneContext& Context() { return ctx_; }

 private:
  void MakeCore();
  void MakeSound();
  void MakePoolers();
  void MakeUi();
  void FillPools();
  void WireGameManager();
  void WireFeedback();
  void BindButtons();
  // The title without the controls the platform cannot serve (Exit in a browser tab).
  void FitTitleToPlatform();

  SceneObject* Need(const std::string& name) const;
  SceneObject* NeedIn(SceneObject* root, const std::string& name) const;
  Button* NeedButton(const std::string& name) const;
  FieldWiring Wiring() const;
  ContentView Sprites() const;
  void Bind(const std::string& button, std::function<void(GameManager&)> action) const;

  const SceneContent& sceneContent_;
  SceneContext ctx_;
  GameManager* gm_ = nullptr;
  SoundManager* sound_ = nullptr;
};
