/*
 * Checks how catalogue lists are numbered, how content becomes a sheet of model pieces, banners
 * and renamed sprites, and that the drawn icons are not blank. The numbering carries over into the
 * sheet: Build files the picture of a list under the icon prefix plus its number, so type5_1 is
 * found as build_icon_15. The content is written inline or left empty, so the shipped files play
 * no part.
 */
#include <gtest/gtest.h>

#include "platform/render/sprite_library.h"
#include "scene/game_icons.h"
#include "scene/icon_sheet.h"

namespace {
using nlohmann::json;

TEST(IconSheetTest, NumbersCatalogueListsLikeTheShop) {
  // The first types differ in length: type1 starts at 3, type2 at 6 and type3 is 8. From type4 on
  // each type has five lists, so type50_4 is 9 + 5 * 46 + 4 = 243. Names that are not a list give
  // -1, such as a variant past the end or a bare underscore.
  struct Case {
    const char* list;
    int number;
  } cases[] = {{"type0", 0},    {"type0_2", 2},  {"type1_1", 4},  {"type2_1", 7}, {"type3", 8},      {"type4", 9},
               {"type4_4", 13}, {"type5", 14},   {"type5_4", 18}, {"type6", 19},  {"type50_4", 243}, {"type2_2", -1},
               {"type51", -1},  {"type5_5", -1}, {"typeX", -1},   {"road", -1},   {"type1_", -1}};
  for (const Case& c : cases) EXPECT_EQ(IconSheet::IconNumber(c.list), c.number) << c.list;
}

TEST(IconSheetTest, BuildIconsShowTheirEntrysPiecesAndSpritesAreRenamed) {
  const SpriteSheet icons = IconSheet::Build(json::parse(R"({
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
  // The first entry of type0 supplies the picture, hence two pieces and not one. Its offset [0, 1]
  // moves the second piece along x and z, with y left at 0.
  const auto* pair = icons.Pieces("build_icon_0");
  ASSERT_NE(pair, nullptr);
  ASSERT_EQ(pair->size(), 2u);
  EXPECT_EQ((*pair)[0].model, "Straight");
  EXPECT_EQ((*pair)[1].offset, glm::vec3(0, 0, 1));
  ASSERT_NE(icons.Pieces("build_icon_15"), nullptr);
  EXPECT_EQ(icons.Pieces("build_icon_15")->at(0).model, "Mine");
  ASSERT_NE(icons.Pieces("build_icon_19"), nullptr);
  EXPECT_EQ(icons.Pieces("build_icon_19")->size(), 2u);  // a turret is its base and its head
  // type7 is number 9 + 5 * 3 = 24, and its turret index 9 lies past the single turret defined
  // above.
  EXPECT_EQ(icons.Pieces("build_icon_24"), nullptr);     // an unknown turret gives no picture
  EXPECT_EQ(icons.Pieces("turret_0")->at(1).model, "T0Head");
  EXPECT_EQ(icons.Pieces("enemy_A_s")->at(0).model, "EnemyAS");
  EXPECT_EQ(icons.Resolve("check_mark"), "check");
  // A name without an entry in the rename table comes back unchanged.
  EXPECT_EQ(icons.Resolve("gold"), "gold");
  ASSERT_NE(icons.FindBanner("logo"), nullptr);
  // Each pair of hex digits is scaled to 0..1, and a colour without an alpha part is opaque.
  EXPECT_EQ(icons.FindBanner("logo")->face, glm::vec4(1, 0, 0, 1));
}

TEST(IconSheetTest, EveryGameIconPaintsSomething) {
  // Empty content adds no pictures of its own, so the sheet holds just the drawings in code.
  const SpriteSheet sheet = IconSheet::Build(json::object());
  EXPECT_EQ(sheet.icons.size(), GameIcons::Drawings().size());
  SpriteLibrary sprites;
  sprites.SetIcons(sheet.icons);
  for (const std::string& name : sprites.IconNames()) {
    const SpriteLibrary::Image* img = sprites.Icon(name);
    ASSERT_NE(img, nullptr) << name;
    int covered = 0;
    // Pixels are four bytes each with alpha last, so starting at 3 and stepping by 4 visits the
    // alpha values and counts pixels that are more than half opaque.
    for (size_t i = 3; i < img->rgba.size(); i += 4) covered += img->rgba[i] > 128;
    // More than a fiftieth of the area must be covered: a 64 by 64 image would need at least 82
    // such pixels, since 4096 / 50 is 81.
    EXPECT_GT(covered, img->width * img->height / 50) << name;
  }
  for (const char* name : {"gold", "sound_off", "turret", "enemy", "road"})
    EXPECT_EQ(sprites.Classify(name), SpriteLibrary::Kind::Icon) << name;
}

}  // namespace
