#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

// The UI's sprites, drawn by code instead of shipped as image files. A sprite
// is named in Image.sprite / SpriteRenderer.sprite:
//   ""                       a plain rectangle (no texture)
//   "rounded", "panel", "button", "pill"
//                            a rounded rectangle drawn exactly at any size
//   "circle", "ring", "gold", "mineral", "gas", "health", "supply", "gem",
//   "pause", "play", "fast", "sound_on", "sound_off", "zoom_in", "zoom_out",
//   "close", "check", "lock", "star", "arrow_up", "arrow_down", "arrow_left",
//   "arrow_right", "reroll", "hold", "gear", "shop", "trophy", "turret",
//   "building", "road", "wave", "enemy", "skull", "info", "plus", "minus",
//   "save", "load", "home", "snowflake", "lightning", "clock", "fast3", "upgrade",
//   "crosshair", "burst", "drop", "flask", "hammer", "tree", "pin_open"
//                            generated icons (coloured; Image.color tints them)
//   "model:NAME"             the model NAME of content/models.json, rendered
//                            as an icon (see IconCatalog for the names the
//                            content maps to models and other sprites)
// Names are case-insensitive; spaces and '-' count as '_'.
class SpriteLibrary {
 public:
  static constexpr int kIconSize = 96;

  struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
  };

  // How a sprite is drawn.
  enum class Kind { None, Rounded, Icon, Model, Unknown };
  static std::string Normalize(const std::string& name);
  static Kind Classify(const std::string& name);
  // Corner radius of a rounded kind, as a share of the shorter side.
  static float CornerShare(const std::string& name);

  // The generated picture of an icon sprite, or nullptr if there is no such icon.
  const Image* Icon(const std::string& name);
  static std::vector<std::string> IconNames();

 private:
  std::map<std::string, Image> cache_;
};
