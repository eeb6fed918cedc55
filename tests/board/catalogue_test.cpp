#include "fixtures/board_game.h"

using namespace fixture;

namespace {
struct CatalogueTest : BoardGame {
  // Gives every list up to a shop index its variant.
  void DistinctLists(int upTo) {
    for (int i = 0; i <= upTo; ++i)
      for (const std::string& name : MakePreType::ListNames(i)) lists[name] = {PreviewTemplate({{1}})};
  }
  // The list an entry came from: the scene names each variant after its
  // list and its place in it ("type2_1_0").
  std::string EntryName(int e) const {
    const std::string& name = (*bm->types)[e][0]->name;
    return name.substr(0, name.rfind('_'));
  }
};
}  // namespace

TEST_F(CatalogueTest, BaseSetsGiveNinetyEightEntriesInShopOrder) {
  DistinctLists(18);
  Boot();
  ASSERT_EQ(mpt->types.size(), 98u);
  EXPECT_EQ(EntryName(0), "type0");
  EXPECT_EQ(EntryName(7), "type2_1");
  for (int e = 8; e <= 17; ++e) EXPECT_EQ(mpt->typeNums[e], 3) << e;
  for (int e = 18; e <= 27; ++e) {
    EXPECT_EQ(mpt->typeNums[e], 4) << e;
    EXPECT_EQ(mpt->activeSprite[e], "icon" + std::to_string(9 + (e - 18) % 5)) << e;
  }
  EXPECT_EQ(EntryName(22), "type4_4");
  EXPECT_EQ(EntryName(23), "type4");  // the group of five comes round again
  EXPECT_EQ(EntryName(97), "type18_4");
  EXPECT_EQ(mpt->activeSprite[97], "icon83");
  // The board holds the very lists, not copies.
  EXPECT_EQ(bm->types, &mpt->types);
  EXPECT_EQ(bm->objSprite, &mpt->activeSprite);
  EXPECT_EQ(bm->typeNums, &mpt->typeNums);
}

TEST_F(CatalogueTest, StoredPurchasesAreReadOnlyForShopIndicesAboveTheBaseSets) {
  DistinctLists(35);
  KeyValueStore& store = engine.Store();
  store.SetInt("TypeActive2", 1);   // a base set: already there
  store.SetInt("TypeActive19", 1);  // bought
  store.SetInt("TypeActive25", 0);  // not bought
  store.SetInt("TypeActive33", 1);  // beyond the indices read at start
  Boot();
  ASSERT_EQ(mpt->types.size(), 103u);
  EXPECT_EQ(EntryName(98), "type19");
  EXPECT_EQ(mpt->typeNums[102], 19);
  EXPECT_EQ(mpt->activeSprite[98], "icon84");
}

TEST_F(CatalogueTest, ABuyMidRunAppendsItsEntriesWithIconsAndBadge) {
  DistinctLists(20);
  Boot();
  mpt->BuyNewTurretOrBuilding(20);
  ASSERT_EQ(bm->types->size(), 103u);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ((*bm->typeNums)[98 + k], 20);
    EXPECT_EQ((*bm->objSprite)[98 + k], "icon" + std::to_string(89 + k));
  }
  EXPECT_EQ(bm->TypeIntValue(98), "badgeB2");
}

TEST_F(CatalogueTest, BadgesFollowTheShopIndex) {
  Boot();
  struct Case {
    int shopIndex;
    std::string badge;
  } cases[] = {{0, "badgeRoad"}, {2, "badgeRoad"}, {3, "badgeB0"}, {4, "badgeB1"},  {5, "badgeB2"},
               {11, "badgeB8"},  {26, "badgeB8"},  {12, "badgeT0"}, {28, "badgeT0"}, {16, "badgeT1"},
               {33, "badgeT1"},  {14, "badgeT2"},  {17, "badgeT2"}, {19, "badgeT3"}, {34, "badgeT3"},
               {35, "badgeRoad"}};
  for (const Case& c : cases) {
    mpt->typeNums[0] = c.shopIndex;
    EXPECT_EQ(bm->TypeIntValue(0), c.badge) << c.shopIndex;
  }
}

TEST_F(CatalogueTest, AMissingListIsReportedAndSkipped) {
  lists.erase("type1_1");
  Boot();
  EXPECT_EQ(mpt->types.size(), 97u);
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "type1_1"));
  // Entries and their icons stay parallel.
  EXPECT_EQ(mpt->activeSprite[4], "icon5");
}
