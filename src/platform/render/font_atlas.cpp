/*
 * Bakes glyphs into the atlas as text asks for them. Init has to succeed before Get or Kerning,
 * which read the font info it sets up. Get answers from the map or calls Bake, which packs the
 * glyph in rows and sets dirty for the uploader. A glyph stays until Init runs again.
 */
#include "platform/render/font_atlas.h"

#include <cstring>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace {
stbtt_fontinfo* Info(std::vector<uint8_t>& v) { return reinterpret_cast<stbtt_fontinfo*>(v.data()); }
const stbtt_fontinfo* Info(const std::vector<uint8_t>& v) { return reinterpret_cast<const stbtt_fontinfo*>(v.data()); }
constexpr int kOnEdge = 160;
}  // namespace

bool FontAtlas::Init(const unsigned char* ttf, size_t size) {
  info_.assign(sizeof(stbtt_fontinfo), 0);
  if (!ttf || size < 12 || !stbtt_InitFont(Info(info_), ttf, stbtt_GetFontOffsetForIndex(ttf, 0))) return false;
  scale_ = stbtt_ScaleForPixelHeight(Info(info_), kBakePixels);
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(Info(info_), &ascent, &descent, &gap);
  // Descent is negative below the baseline, which is why LineHeight subtracts it.
  ascent_ = ascent * scale_, descent_ = descent * scale_, lineGap_ = gap * scale_;
  pixels_.assign(kSize * kSize, 0);
  glyphs_.clear();
  // The one-pixel margin, also kept between glyphs, stops filtering from picking up a neighbour.
  penX_ = penY_ = 1, rowHeight_ = 0;
  ready_ = true;
  return true;
}

const FontAtlas::Glyph& FontAtlas::Get(uint32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  // A codepoint the font lacks shows as its missing-glyph box.
  return Bake(codepoint);
}

const FontAtlas::Glyph& FontAtlas::Bake(uint32_t codepoint) {
  Glyph g;
  int advance, lsb;
  stbtt_GetCodepointHMetrics(Info(info_), codepoint, &advance, &lsb);
  g.advance = advance * scale_;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  // The outline has value 160 and each pixel outward takes off 160 / 6, about 26.7, so the field
  // reaches 0 just at the padding's edge. The result is null for a glyph without an outline, such
  // as a space.
  unsigned char* sdf = stbtt_GetCodepointSDF(Info(info_), scale_, codepoint, kPadding, kOnEdge,
                                             static_cast<float>(kOnEdge) / kPadding, &w, &h, &xoff, &yoff);
  if (sdf) {
    if (penX_ + w + 1 > kSize) penX_ = 1, penY_ += rowHeight_ + 1, rowHeight_ = 0;
    // When the atlas is full the glyph is still stored, with its advance but no size, so text
    // keeps its spacing.
    if (penY_ + h + 1 <= kSize) {
      for (int row = 0; row < h; ++row) std::memcpy(&pixels_[(penY_ + row) * kSize + penX_], sdf + row * w, w);
      g.x = penX_, g.y = penY_, g.w = w, g.h = h;
      g.xoff = static_cast<float>(xoff), g.yoff = static_cast<float>(yoff);
      penX_ += w + 1;
      if (h > rowHeight_) rowHeight_ = h;
      dirty = true;
    }
    stbtt_FreeSDF(sdf, nullptr);
  }
  // Map entries do not move, so the returned reference survives later bakes.
  return glyphs_[codepoint] = g;
}

float FontAtlas::Kerning(uint32_t a, uint32_t b) const {
  return stbtt_GetCodepointKernAdvance(Info(info_), a, b) * scale_;
}
