#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/rect_transform.h"
#include "platform/text.h"

class FontAtlas;

// Lays a UI label out inside its rectangle: words wrap at the rectangle's
// width, '\n' breaks a line, lines are aligned left, centred or right and the
// block is centred vertically. Units are those of the rectangle (reference
// canvas units, y up).
class TextLayout {
 public:
  struct Quad {
    glm::vec2 min, max;      // on the canvas
    glm::vec2 uvMin, uvMax;  // in the font atlas, 0..1
  };

  static std::vector<uint32_t> DecodeUtf8(const std::string& s);
  static std::vector<Quad> Layout(FontAtlas& font, const std::string& text, float fontSize, const Rect& rect,
                                  TextAlign align);
  // The lines `text` wraps into at `fontSize` within `width`.
  static std::vector<std::vector<uint32_t>> WrapLines(FontAtlas& font, const std::vector<uint32_t>& text,
                                                      float fontSize, float width);
  static float LineWidth(FontAtlas& font, const std::vector<uint32_t>& line, float fontSize);
};
