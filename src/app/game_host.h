#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

class Engine;
class KeyValueStore;

// Owns what a running game needs on every target: the loaded content and the
// engine with every scene registered. Content is declared first so it
// outlives the engine, whose scene builders read it.
class GameHost {
 public:
  struct Options {
    std::string contentDir = "content";  // empty: no scenes (tests register their own)
    uint32_t seed = 1;
  };
  // Throws with a clear message when the content cannot be loaded.
  GameHost(const Options& options, std::unique_ptr<KeyValueStore> store);
  ~GameHost();

  Engine& GetEngine() { return *engine_; }
  const nlohmann::json& Content() const { return content_; }
  // The page or window is being hidden: a run between waves is saved to its
  // slot (GameManager::SaveOnHide), and the frames the save spreads its board
  // over run at once, since a hidden page gets no more frames and may be
  // ended. True when a run was saved.
  bool SaveRunOnHide();
  // The scene a player starts in.
  static std::string FirstScene();
  // A seed that differs from launch to launch, for players; tools pass their own.
  static uint32_t FreshSeed();

 private:
  nlohmann::json content_;
  std::unique_ptr<Engine> engine_;
};
