#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/animation_curve.h"

class ContentView;

// The authored values both scenes are built from, parsed and checked from content/levels.json,
// sounds.json, texts.json, pools.json, ui.json and achievements.json. Parsing
// throws with the file, JSON path and problem of the first fault found.
// The run values of levels.json and the sprites of ui.json are only checked
// here: the scene fills them into GameManager's fields of the same names.
class SceneContent {
 public:
  // A short synthesised effect: a waveform swept from one frequency to
  // another (or stepped through notes), with a linear attack and release.
  struct Clip {
    std::string name;
    std::string wave;  // sine, square, triangle, saw, noise
    float freqStart = 440, freqEnd = 440;
    std::vector<float> notes;  // when set, played one after the other, noteSeconds each
    float noteSeconds = 0;
    float duration = 0.1f;
    float volume = 1;
    float attack = 0.005f, release = 0.05f;
  };
  // The audio sources of one SoundManager field.
  struct SourceSpec {
    std::string clip;
    int count = 1;  // >1 only for the fields that hold a set
    float volume = 1;
    bool loop = false;
  };

  struct PoolEntry {
    std::string tag;
    std::string templ;
    int size = 0;
  };

  // One authored UI element. Placement: anchors and pivot as fractions of
  // the parent, `pos` the offset from the anchor, `size` in reference pixels;
  // `stretch` fills the parent.
  struct UiNode {
    std::string name;
    std::string type;  // canvas, panel, image, text, button
    glm::vec2 anchor{0.5f}, pivot{0.5f}, pos{0}, size{100, 100};
    bool stretch = false;
    std::optional<glm::vec4> color;
    std::optional<glm::vec4> back;  // a text's own backdrop, drawn in `sprite`'s shape
    std::string sprite;
    std::string text;  // resolved from texts.json when given as a text key
    float fontSize = 40;
    std::string align = "center";
    bool active = true;
    bool interactable = true;
    int sortOrder = 0;
    std::vector<UiNode> children;
  };

  std::map<std::string, Clip> clips;
  std::map<std::string, SourceSpec> sources;
  std::map<std::string, std::string> labels;
  std::vector<std::string> tips;
  std::string firstTip;
  std::string notEnough;
  std::map<std::string, std::vector<PoolEntry>> pools;  // by pooler class name
  // Root elements of each scene's UI, bottom first.
  std::vector<UiNode> beforeMainUi;
  std::vector<UiNode> mainGameUi;
  std::vector<std::string> resourceSprites;      // GetResourse icons 0..5
  AnimationCurve fadeCurve;
  float openingSeconds = 2;

  static SceneContent Parse(const nlohmann::json& content);
  // Every SoundManager field with audio sources; sets may hold several.
  static const std::vector<std::string>& SingleSourceFields();
  static const std::vector<std::string>& SourceSetFields();
  static const std::vector<std::string>& PoolerNames();

 private:
  void ParseLevels(const ContentView& v);
  void ParseSounds(const ContentView& v);
  void ParseTexts(const ContentView& v);
  void ParsePools(const ContentView& v);
  void ParseUi(const ContentView& v);
  void ParseAchievements(const ContentView& v);
  UiNode ParseNode(const ContentView& v) const;
};
