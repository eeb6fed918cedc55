#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/icon_drawing.h"

// The UI's sprites, drawn by code instead of shipped as image files. A sprite
// is named in Image.sprite / SpriteRenderer.sprite:
//   ""                       a plain rectangle (no texture)
//   "rounded", "panel", "button", "pill"
//                            a rounded rectangle drawn exactly at any size
//   an icon's name           a painted icon the game handed over (SetIcons)
//   "model:NAME"             the model NAME, rendered as an icon (see
//                            SpriteSheet for the names the game maps to models)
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
  Kind Classify(const std::string& name) const;
  // Corner radius of a rounded kind, as a share of the shorter side.
  static float CornerShare(const std::string& name);

  // The painted icons, by name; replaces the ones before.
  void SetIcons(const std::map<std::string, IconDrawing>& icons);
  // The painted picture of an icon sprite, or nullptr if there is no such icon.
  const Image* Icon(const std::string& name);
  std::vector<std::string> IconNames() const;

 private:
  std::map<std::string, IconDrawing> drawings_;
  std::map<std::string, Image> cache_;
};
