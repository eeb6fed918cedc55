#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

// Signed-distance glyphs of one TrueType font, baked on first use into a
// single-channel atlas, so text stays crisp at every size and pixel ratio.
class FontAtlas {
 public:
  struct Glyph {
    int x = 0, y = 0, w = 0, h = 0;  // atlas pixels
    float xoff = 0, yoff = 0;        // bitmap top-left from the pen, bake pixels, y down
    float advance = 0;               // bake pixels
  };

  static constexpr int kSize = 1024;
  static constexpr float kBakePixels = 48;  // em height the distances are baked at
  static constexpr int kPadding = 6;

  // `ttf` must outlive the atlas (the embedded font does).
  bool Init(const unsigned char* ttf, size_t size);
  bool Ready() const { return ready_; }

  const Glyph& Get(uint32_t codepoint);
  float Kerning(uint32_t a, uint32_t b) const;
  float Ascent() const { return ascent_; }
  float Descent() const { return descent_; }
  float LineHeight() const { return ascent_ - descent_ + lineGap_; }

  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // Set when glyphs were added since the last upload.
  bool dirty = false;

 private:
  const Glyph& Bake(uint32_t codepoint);

  std::vector<uint8_t> info_;  // stbtt_fontinfo, kept opaque
  std::vector<uint8_t> pixels_;
  std::map<uint32_t, Glyph> glyphs_;
  float scale_ = 1, ascent_ = 0, descent_ = 0, lineGap_ = 0;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  bool ready_ = false;
};
