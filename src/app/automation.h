#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

class Engine;
class SceneObject;

// The text commands tools and tests drive the game with, one per line:
// scene, frames, step, press, hold, release, down, move, up, tap, tapcell,
// dragcell, store get/set, state, inspect, set, expect, keep. The same object
// serves td_headless (scripts, stdin) and the web page (window.td.command).
//
// Names. NAME is an object name, or a slash-separated path when a name is not
// unique. NAME#N is the N-th object of that name or path (from 0, in creation
// order). Pooled objects are named after their pool's tag, so `EnemyA#0` is
// the first object the EnemyA pool made and `Arrow#3` the fourth arrow.
//
// Printed JSON (state, inspect, store get):
//   state    {"scene", "frame", "gameTime", "realTime", "timeScale",
//            "targetFrameRate", "<controller>": {fields}..., "shown": {name: true}}
//   inspect  {"name", "active" (in the hierarchy), "activeSelf", "position",
//            "rotation" (world Euler degrees), "quaternion" ([x, y, z, w]),
//            "<Type>": {fields}, "<Type>#1": {fields of a second one}...}
// Floats print as the shortest text that reads back as the same float (0.6,
// not 0.6000000238418579). Board grids print as rows indexed [x][z], flags as
// 0 / 1: /BuildManager/isRoad/50/51. An AudioSource shows "isPlaying" and
// "playCount" (times Play started it).
//
// Changing things. `set NAME FIELD VALUE` writes a registered field
// ("Type.field" or "Type#1.field" picks the component); `set NAME active
// true|false` shows or hides the object as the game does (SetActive, so
// OnEnable / OnDisable run). A VALUE of `$NAME` writes a kept value (below).
//
// Checking things. `expect POINTER VALUE` fails unless the last printed JSON
// holds VALUE at that JSON pointer; `expect POINTER OP VALUE` with OP one of
// == != < <= > >= checks a relation instead (ordering needs numbers).
// Numbers compare at float precision (0.6 matches a float field of 0.6
// printed either way); a flag matches 1 / 0. `keep NAME POINTER` remembers
// the value at POINTER of the last printed JSON; a VALUE of `$NAME` stands
// for it, so a script can say "the gold rose after the wave":
//   inspect GameManager
//   keep gold /GameManager/gold
//   press startWaveBtn
//   step 20
//   inspect GameManager
//   expect /GameManager/gold > $gold
// Inside a text, "$NAME" or "${NAME}" is replaced by a kept value:
//   expect /Text/text "-${cost}g"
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
  // The value at a JSON pointer of the last printed JSON; throws naming `cmd`.
  const nlohmann::json& At(const std::string& pointer, const std::string& cmd) const;
  // A command value: JSON, `$NAME` for a kept value, else the text itself.
  nlohmann::json Value(const std::string& text) const;
  std::string Fill(const std::string& text) const;

  Engine& engine_;
  nlohmann::json last_;
  std::map<std::string, nlohmann::json> kept_;
};
