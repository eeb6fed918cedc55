/*
 * Turns a UTF-8 string into textured glyph rectangles. Layout decodes the text, wraps it with
 * WrapLines, then walks the lines with a pen, adding advances and kerning. LineWidth adds up the
 * same amounts, so wrapping, alignment and glyph placement agree; a change to one must be made in
 * the other.
 */
#include "platform/render/text_layout.h"

#include "platform/render/font_atlas.h"

std::vector<uint32_t> TextLayout::DecodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    // The lead byte's high bits give the number of bytes that follow, or -1 if it cannot start a
    // character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size()) {
      out.push_back(0xFFFD);  // a stray byte shows as the replacement mark
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07. For C3 A9 that is 3, and (3 <<
    // 6) | 0x29 = 0xE9.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = s[i + k];
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a bad sequence only one byte is skipped, so a valid character right behind it is still
    // decoded.
    i += ok ? extra + 1 : 1;
  }
  return out;
}

float TextLayout::LineWidth(FontAtlas& font, const std::vector<uint32_t>& line, float fontSize) {
  float s = fontSize / FontAtlas::kBakePixels, w = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    w += font.Get(line[i]).advance * s;
    if (i + 1 < line.size()) w += font.Kerning(line[i], line[i + 1]) * s;
  }
  return w;
}

std::vector<std::vector<uint32_t>> TextLayout::WrapLines(FontAtlas& font, const std::vector<uint32_t>& text,
                                                         float fontSize, float width) {
  std::vector<std::vector<uint32_t>> lines(1);
  std::vector<uint32_t> word;
  auto flushWord = [&] {
    if (word.empty()) return;
    auto& line = lines.back();
    std::vector<uint32_t> joined = line;
    joined.insert(joined.end(), word.begin(), word.end());
    // An empty line takes a word of any width, so an overlong word overflows instead of being
    // split. The half unit absorbs rounding in the sum.
    if (!line.empty() && LineWidth(font, joined, fontSize) > width + 0.5f) {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      // This may move the lines in memory, so `line` must not be used afterwards.
      lines.push_back(word);
    } else {
      line = std::move(joined);
    }
    word.clear();
  };
  for (uint32_t cp : text) {
    if (cp == '\r') continue;
    if (cp == '\n') {
      flushWord();
      lines.emplace_back();
    } else if (cp == ' ') {
      flushWord();
      lines.back().push_back(' ');
    } else {
      word.push_back(cp);
    }
  }
  flushWord();
  return lines;
}

std::vector<TextLayout::Quad> TextLayout::Layout(FontAtlas& font, const std::string& text, float fontSize,
                                                 const Rect& rect, TextAlign align) {
  std::vector<Quad> quads;
  if (!font.Ready() || text.empty() || fontSize <= 0) return quads;
  const float s = fontSize / FontAtlas::kBakePixels;
  auto lines = WrapLines(font, DecodeUtf8(text), fontSize, rect.Size().x);
  const float lineHeight = font.LineHeight() * s;
  const float blockHeight = lineHeight * lines.size();
  // Baseline of the first line: the block centred in the rectangle.
  float baseline = rect.Center().y + blockHeight / 2 - font.Ascent() * s;
  const float texel = 1.0f / FontAtlas::kSize;
  for (const auto& line : lines) {
    float width = LineWidth(font, line, fontSize);
    float x = align == TextAlign::Left    ? rect.min.x
              : align == TextAlign::Right ? rect.max.x - width
                                          : rect.Center().x - width / 2;
    for (size_t i = 0; i < line.size(); ++i) {
      const FontAtlas::Glyph& g = font.Get(line[i]);
      // Glyphs without a picture, such as a space, only move the pen.
      if (g.w > 0) {
        Quad q;
        // yoff counts downwards from the baseline to the glyph's top: with yoff = -30, h = 32 and
        // s = 1 the glyph spans baseline - 2 to baseline + 30.
        q.min = {x + g.xoff * s, baseline - (g.yoff + g.h) * s};
        q.max = {x + (g.xoff + g.w) * s, baseline - g.yoff * s};
        // Atlas rows run downwards, so the quad's lower edge takes the larger v.
        q.uvMin = {g.x * texel, (g.y + g.h) * texel};
        q.uvMax = {(g.x + g.w) * texel, g.y * texel};
        quads.push_back(q);
      }
      x += g.advance * s;
      if (i + 1 < line.size()) x += font.Kerning(line[i], line[i + 1]) * s;
    }
    baseline -= lineHeight;
  }
  return quads;
}
