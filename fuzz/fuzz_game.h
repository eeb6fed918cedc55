#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/automation.h"
#include "platform/key_value_store.h"

class Engine;

// One headless game for a fuzz input: a fresh engine on a memory store with
// both game scenes registered from `content`, driven by the same text
// commands as td_headless scripts. Every input gets its own, so a finding
// replays from its file alone.
class FuzzGame {
 public:
  // The shipped content/ of this source tree, read once per process.
  static const nlohmann::json& ShippedContent();

  // `content` must outlive the game. Throws as the loader does when the
  // content is broken.
  FuzzGame(const nlohmann::json& content, std::unique_ptr<KeyValueStore> store);
  ~FuzzGame();

  // Runs one automation line; its result tells whether the command was refused.
  Automation::Result Run(const std::string& line);
  // Runs lines one after another, stopping at the first refused one.
  bool RunAll(std::initializer_list<const char*> lines);
  Engine& GetEngine() { return *engine_; }

 private:
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Automation> automation_;
};
