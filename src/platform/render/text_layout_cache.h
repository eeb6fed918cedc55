#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/text_layout.h"

class FontAtlas;

// The glyph quads of the labels drawn lately, so that a label that did not
// change is not wrapped and kerned again every frame. A layout depends only
// on its text, size, rectangle and alignment (a glyph keeps its atlas place
// once baked), so a kept one is what laying it out again would give.
class TextLayoutCache {
 public:
  // How many frames a layout is kept without being asked for.
  static constexpr uint64_t kKeepFrames = 120;

  const std::vector<TextLayout::Quad>& Layout(FontAtlas& font, const std::string& text, float fontSize,
                                              const Rect& rect, TextAlign align);
  // Ends a frame; layouts unused for kKeepFrames frames are dropped now and then.
  void EndFrame();
  size_t Size() const;

 private:
  struct Entry {
    float fontSize;
    Rect rect;
    TextAlign align;
    std::vector<TextLayout::Quad> quads;
    uint64_t usedAt;
  };
  // Per text, its layouts at the sizes and places it is drawn at.
  std::unordered_map<std::string, std::vector<Entry>> entries_;
  uint64_t frame_ = 0;
};
