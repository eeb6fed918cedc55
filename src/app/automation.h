#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

class Engine;
class SceneObject;

// The text commands tools and tests drive the game with, one per line:
// scene, frames, step, press, hold, release, down, move, up, tap, tapcell,
// dragcell, store get/set, state, inspect, set, expect. The same object
// serves td_headless (scripts, stdin) and the web page (window.td.command).
class Automation {
 public:
  struct Result {
    bool ok = true;
    std::string output;  // what the command printed (JSON for state/inspect/store get)
    std::string error;   // why it failed
  };

  explicit Automation(Engine& engine);

  Result Execute(const std::string& line);
  // The state snapshot as JSON.
  nlohmann::json Snapshot() const;
  const nlohmann::json& LastJson() const { return last_; }

  // Names of the controller objects whose fields the snapshot shows.
  std::vector<std::string> snapshotControllers{"GameManager", "WaveSpawner", "BuildManager"};

 private:
  using Args = std::vector<std::string>;
  Result Run(const Args& args);
  Result Print(const nlohmann::json& value);
  SceneObject* Require(const std::string& name) const;
  void Frames(int count);
  void Pointer(const std::string& kind, float x, float y);
  glm::vec2 CellToScreen(float x, float z) const;
  Result Store(const Args& args);
  Result Expect(const Args& args) const;

  Engine& engine_;
  nlohmann::json last_;
};
