/*
 * Tests how text becomes placed glyph quads and how icons become pixels, without a window. The
 * text tests share one font and follow the path from bytes to code points, to wrapped lines, to
 * quads inside a rectangle. The cache is compared with a fresh layout of the same input, then aged
 * frame by frame. The sprite test paints icons from drawings and reads single pixels back.
 */
#include <map>

#include <gtest/gtest.h>

#include "platform/render/embedded_font.h"
#include "platform/render/font_atlas.h"
#include "platform/render/sprite_library.h"
#include "platform/render/text_layout.h"
#include "platform/render/text_layout_cache.h"

namespace {

class Text : public ::testing::Test {
 protected:
  // A fatal check: if the font does not load, the test body is skipped, as its measurements would
  // mean nothing.
  void SetUp() override { ASSERT_TRUE(font.Init(kEmbeddedFont, kEmbeddedFontSize)); }
  std::vector<uint32_t> U(const std::string& s) { return TextLayout::DecodeUtf8(s); }
  FontAtlas font;
};

TEST_F(Text, DecodesUtf8AndMarksBrokenBytes) {
  // Two bytes C3 A9 give E9 and three bytes E2 82 AC give 20AC, so sequences of one, two and three
  // bytes are covered in one string.
  EXPECT_EQ(U("A\xC3\xA9\xE2\x82\xAC"), (std::vector<uint32_t>{'A', 0xE9, 0x20AC}));
  // A lone continuation byte and a sequence cut short each become one mark.
  EXPECT_EQ(U("a\x80"
              "b\xE2\x82"),
            (std::vector<uint32_t>{'a', 0xFFFD, 'b', 0xFFFD, 0xFFFD}));
}

TEST_F(Text, WrapsWordsAtTheWidthAndKeepsNewlines) {
  float word = TextLayout::LineWidth(font, U("gold"), 40);
  // Two and a half words of room take two words and the space between them, but not a third. The
  // width is measured from the font, so the test does not depend on its glyph sizes.
  auto lines = TextLayout::WrapLines(font, U("gold gold gold\nmine"), 40, word * 2.5f);
  ASSERT_EQ(lines.size(), 3u);
  // The space at the break belongs to neither line.
  EXPECT_EQ(lines[0], U("gold gold"));
  EXPECT_EQ(lines[1], U("gold"));
  EXPECT_EQ(lines[2], U("mine"));
  // A word longer than the width stays whole on its own line.
  EXPECT_EQ(TextLayout::WrapLines(font, U("supercalifragilistic"), 40, 10).size(), 1u);
}

TEST_F(Text, AlignsLinesAndCentresTheBlock) {
  Rect rect{{100, 100}, {700, 300}};
  auto span = [&](TextAlign a) {
    auto quads = TextLayout::Layout(font, "Wave 12", 48, rect, a);
    glm::vec2 lo(1e9f), hi(-1e9f);
    // Grows a box around the quads, from an inside-out start that the first quad replaces.
    for (const auto& q : quads) lo = glm::min(lo, q.min), hi = glm::max(hi, q.max);
    return std::pair{lo, hi};
  };
  auto [leftLo, leftHi] = span(TextAlign::Left);
  auto [midLo, midHi] = span(TextAlign::Center);
  auto [rightLo, rightHi] = span(TextAlign::Right);
  // A glyph's quad need not begin exactly at the pen position, hence the few units of tolerance.
  EXPECT_NEAR(leftLo.x, 100, 6);
  EXPECT_NEAR(rightHi.x, 700, 6);
  // The rectangle runs from 100 to 700 and from 100 to 300, so its centre is (400, 200).
  EXPECT_NEAR((midLo.x + midHi.x) / 2, 400, 6);
  EXPECT_NEAR((midLo.y + midHi.y) / 2, 200, 12);
  EXPECT_TRUE(TextLayout::Layout(font, "", 48, rect, TextAlign::Center).empty());
  EXPECT_TRUE(TextLayout::Layout(font, "x", 0, rect, TextAlign::Center).empty());
}

TEST_F(Text, KeptLayoutsAreWhatLayingOutAgainGivesAndUnusedOnesGo) {
  TextLayoutCache cache;
  Rect rect{{100, 100}, {400, 300}}, moved{{120, 100}, {420, 300}};
  // Compares exactly, without tolerance: a kept layout must equal a fresh one to the last bit.
  auto same = [](const std::vector<TextLayout::Quad>& a, const std::vector<TextLayout::Quad>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].min != b[i].min || a[i].max != b[i].max || a[i].uvMin != b[i].uvMin || a[i].uvMax != b[i].uvMax)
        return false;
    return true;
  };
  // Every input of the layout counts: text, size, rectangle and alignment.
  struct Case {
    std::string text;
    float size;
    Rect rect;
    TextAlign align;
  };
  const std::vector<Case> cases = {
      {"Wave 12", 48, rect, TextAlign::Center}, {"Wave 13", 48, rect, TextAlign::Center},
      {"Wave 12", 40, rect, TextAlign::Center}, {"Wave 12", 48, moved, TextAlign::Center},
      {"Wave 12", 48, rect, TextAlign::Left},   {"gold gold gold\nmine", 48, {{0, 0}, {200, 400}}, TextAlign::Right}};
  // The first pass fills the cache; the second is answered from what was kept and must give the
  // same quads.
  for (int pass = 0; pass < 2; ++pass)
    for (const Case& c : cases) {
      auto fresh = TextLayout::Layout(font, c.text, c.size, c.rect, c.align);
      EXPECT_TRUE(same(cache.Layout(font, c.text, c.size, c.rect, c.align), fresh)) << c.text << " pass " << pass;
    }
  // One entry per case: the second pass added none, and no two cases were taken for the same one.
  // A key that left out the alignment, say, would give fewer.
  EXPECT_EQ(cache.Size(), cases.size());
  // One label drawn every frame stays; the others are dropped once unused long enough.
  for (uint64_t f = 0; f < 2 * TextLayoutCache::kKeepFrames; ++f) {
    cache.Layout(font, "Wave 12", 48, rect, TextAlign::Center);
    // Age is counted in ended frames, so without this call nothing would ever be dropped.
    cache.EndFrame();
  }
  EXPECT_EQ(cache.Size(), 1u);
}

TEST(SpriteLibrary, PaintsTheIconsItIsGivenAndNamesAreForgiving) {
  SpriteLibrary sprites;
  std::map<std::string, IconDrawing> icons;
  icons["sound_on"].Box(glm::vec2(0.1f), glm::vec2(0.9f), 0, glm::vec4(1));
  icons["Zoom In"]
      .Circle(glm::vec2(0.5f), 0.4f, glm::vec4(1, 0, 0, 1))
      .Ring(glm::vec2(0.5f), 0.2f, 0.1f, glm::vec4(0, 0, 1, 1));
  sprites.SetIcons(icons);
  // Names are stored in lower case with underscores. Lookups are brought to the same form, so
  // "Sound On" and "zoom-in" find them as well.
  EXPECT_EQ(sprites.IconNames(), (std::vector<std::string>{"sound_on", "zoom_in"}));
  const SpriteLibrary::Image* box = sprites.Icon("Sound On");
  ASSERT_NE(box, nullptr);
  // The box covers the middle and leaves the corners clear.
  auto alpha = [](const SpriteLibrary::Image& img, int x, int y) { return img.rgba[(y * img.width + x) * 4 + 3]; };
  EXPECT_EQ(alpha(*box, box->width / 2, box->height / 2), 255);
  EXPECT_EQ(alpha(*box, 0, 0), 0);
  // Shapes are painted in order: the blue ring over the red disc.
  const SpriteLibrary::Image* zoom = sprites.Icon("zoom-in");
  ASSERT_NE(zoom, nullptr);
  // A point 0.2 of the width right of the centre lies on the ring and also inside the disc of
  // radius 0.4, so its colour tells which was painted last.
  int ringX = zoom->width / 2 + static_cast<int>(0.2f * zoom->width);
  const uint8_t* ringPixel = &zoom->rgba[(zoom->height / 2 * zoom->width + ringX) * 4];
  EXPECT_GT(ringPixel[2], 200);
  EXPECT_LT(ringPixel[0], 50);
  EXPECT_EQ(sprites.Classify("Sound On"), SpriteLibrary::Kind::Icon);
  // An empty name means no picture at all, which is kept apart from a name that nothing matches.
  EXPECT_EQ(sprites.Classify(""), SpriteLibrary::Kind::None);
  EXPECT_EQ(sprites.Classify("panel"), SpriteLibrary::Kind::Rounded);
  EXPECT_EQ(sprites.Classify("model:Turret0Base"), SpriteLibrary::Kind::Model);
  EXPECT_EQ(sprites.Classify("no_such_picture"), SpriteLibrary::Kind::Unknown);
  EXPECT_EQ(sprites.Icon("no_such_picture"), nullptr);
  // New icons replace the old ones.
  sprites.SetIcons({});
  EXPECT_EQ(sprites.Icon("sound_on"), nullptr);
}

}  // namespace
