#include <gtest/gtest.h>

#include "platform/render/embedded_font.h"
#include "platform/render/font_atlas.h"
#include "platform/render/icon_catalog.h"
#include "platform/render/sprite_library.h"
#include "platform/render/text_layout.h"

namespace {
using nlohmann::json;

class Text : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(font.Init(kEmbeddedFont, kEmbeddedFontSize)); }
  std::vector<uint32_t> U(const std::string& s) { return TextLayout::DecodeUtf8(s); }
  FontAtlas font;
};

TEST_F(Text, DecodesUtf8AndMarksBrokenBytes) {
  EXPECT_EQ(U("A\xC3\xA9\xE2\x82\xAC"), (std::vector<uint32_t>{'A', 0xE9, 0x20AC}));
  // A lone continuation byte and a sequence cut short each become one mark.
  EXPECT_EQ(U("a\x80"
              "b\xE2\x82"),
            (std::vector<uint32_t>{'a', 0xFFFD, 'b', 0xFFFD, 0xFFFD}));
}

TEST_F(Text, WrapsWordsAtTheWidthAndKeepsNewlines) {
  float word = TextLayout::LineWidth(font, U("gold"), 40);
  auto lines = TextLayout::WrapLines(font, U("gold gold gold\nmine"), 40, word * 2.5f);
  ASSERT_EQ(lines.size(), 3u);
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
    for (const auto& q : quads) lo = glm::min(lo, q.min), hi = glm::max(hi, q.max);
    return std::pair{lo, hi};
  };
  auto [leftLo, leftHi] = span(TextAlign::Left);
  auto [midLo, midHi] = span(TextAlign::Center);
  auto [rightLo, rightHi] = span(TextAlign::Right);
  EXPECT_NEAR(leftLo.x, 100, 6);
  EXPECT_NEAR(rightHi.x, 700, 6);
  EXPECT_NEAR((midLo.x + midHi.x) / 2, 400, 6);
  EXPECT_NEAR((midLo.y + midHi.y) / 2, 200, 12);
  EXPECT_TRUE(TextLayout::Layout(font, "", 48, rect, TextAlign::Center).empty());
  EXPECT_TRUE(TextLayout::Layout(font, "x", 0, rect, TextAlign::Center).empty());
}

TEST(IconCatalog, NumbersCatalogueListsLikeTheShop) {
  struct Case {
    const char* list;
    int number;
  } cases[] = {{"type0", 0},    {"type0_2", 2},  {"type1_1", 4},  {"type2_1", 7}, {"type3", 8},      {"type4", 9},
               {"type4_4", 13}, {"type5", 14},   {"type5_4", 18}, {"type6", 19},  {"type50_4", 243}, {"type2_2", -1},
               {"type51", -1},  {"type5_5", -1}, {"typeX", -1},   {"road", -1},   {"type1_", -1}};
  for (const Case& c : cases) EXPECT_EQ(IconCatalog::IconNumber(c.list), c.number) << c.list;
}

TEST(IconCatalog, BuildIconsShowTheirEntrysPiecesAndSpritesAreRenamed) {
  IconCatalog icons;
  icons.Load(json::parse(R"({
    "models": {"sprites": {"check_mark": "check"}, "banners": {"logo": {"text": "TD", "face": "#ff0000"}}},
    "roads": {"roads": [{"model": "Start"}, {"model": "Straight"}]},
    "buildings": {"buildings": [{"model": "Mine"}]},
    "turrets": {"turrets": [{"sprite": "turret_0", "baseModel": "T0Base", "headModel": "T0Head"}]},
    "enemies": {"kinds": [{"icon": "enemy_A", "model": "EnemyA", "specialIcon": "enemy_A_s", "specialModel": "EnemyAS"}]},
    "catalogue": {"iconPrefix": "build_icon_", "lists": {
      "type0": [{"pieces": [{"road": 1}, {"road": 1}], "offset": [0, 1]}, {"pieces": [{"road": 1}]}],
      "type5_1": [{"pieces": [{"building": 0}]}],
      "type6": [{"pieces": [{"turret": 0}]}],
      "type7": [{"pieces": [{"turret": 9}]}]}}
  })"));
  const auto* pair = icons.Pieces("build_icon_0");
  ASSERT_NE(pair, nullptr);
  ASSERT_EQ(pair->size(), 2u);
  EXPECT_EQ((*pair)[0].model, "Straight");
  EXPECT_EQ((*pair)[1].offset, glm::vec3(0, 0, 1));
  ASSERT_NE(icons.Pieces("build_icon_15"), nullptr);
  EXPECT_EQ(icons.Pieces("build_icon_15")->at(0).model, "Mine");
  ASSERT_NE(icons.Pieces("build_icon_19"), nullptr);
  EXPECT_EQ(icons.Pieces("build_icon_19")->size(), 2u);  // a turret is its base and its head
  EXPECT_EQ(icons.Pieces("build_icon_24"), nullptr);     // an unknown turret gives no picture
  EXPECT_EQ(icons.Pieces("turret_0")->at(1).model, "T0Head");
  EXPECT_EQ(icons.Pieces("enemy_A_s")->at(0).model, "EnemyAS");
  EXPECT_EQ(icons.Resolve("check_mark"), "check");
  EXPECT_EQ(icons.Resolve("gold"), "gold");
  ASSERT_NE(icons.FindBanner("logo"), nullptr);
  EXPECT_EQ(icons.FindBanner("logo")->face, glm::vec4(1, 0, 0, 1));
}

TEST(SpriteLibrary, EveryIconPaintsSomethingAndNamesAreForgiving) {
  SpriteLibrary sprites;
  for (const std::string& name : SpriteLibrary::IconNames()) {
    const SpriteLibrary::Image* img = sprites.Icon(name);
    ASSERT_NE(img, nullptr) << name;
    int covered = 0;
    for (size_t i = 3; i < img->rgba.size(); i += 4) covered += img->rgba[i] > 128;
    EXPECT_GT(covered, img->width * img->height / 50) << name;
  }
  EXPECT_EQ(SpriteLibrary::Classify("Sound On"), SpriteLibrary::Kind::Icon);
  EXPECT_EQ(SpriteLibrary::Classify("zoom-in"), SpriteLibrary::Kind::Icon);
  EXPECT_EQ(SpriteLibrary::Classify(""), SpriteLibrary::Kind::None);
  EXPECT_EQ(SpriteLibrary::Classify("panel"), SpriteLibrary::Kind::Rounded);
  EXPECT_EQ(SpriteLibrary::Classify("model:Turret0Base"), SpriteLibrary::Kind::Model);
  EXPECT_EQ(SpriteLibrary::Classify("no_such_picture"), SpriteLibrary::Kind::Unknown);
  EXPECT_EQ(sprites.Icon("no_such_picture"), nullptr);
}

}  // namespace
