// The title's gem shop: pages of four with their prices, the confirmation
// panel and its animation, buying (the gems and the set stored together,
// the catalogue grown at once), the refusals, and third-level sets that wait
// for their second level. Fixture shop: shop index 19 + k costs 10 + k;
// 28 (button 9) needs 27 (button 8), 30 (button 11) needs 19 (button 0).
#include "fixtures/game_fixture.h"
#include "meta/shop.h"
#include "meta/shop_confirm_panel.h"
#include "platform/memory_store.h"

using namespace fixture;

namespace {
const std::string kShop = "MainUI/beforeStartCanvas/shopPanel/";

struct ShopTest : GameFixture {
  void OpenWithGems(int gems) {
    Store().SetInt("GEM", gems);
    Boot();
    Press("shopBtn");
    engine.Step();  // the shop reads the store on its first frame on screen
  }
  Shop& TheShop() { return *Obj("shopPanel")->GetComponent<Shop>(); }
  std::string Cost(int slot) { return TextOf(kShop + "costTexts" + std::to_string(slot)).text; }
  std::string Btn(int k) { return "shopBtns" + std::to_string(k); }
  std::string Part(int k, const std::string& part) { return kShop + Btn(k) + "/" + part; }
  bool Usable(int k) { return ButtonOf(Btn(k)).interactable; }
  std::vector<int> ShownButtons() {
    std::vector<int> out;
    for (int k = 0; k < 13; ++k)
      if (ShownSelf(Btn(k))) out.push_back(k);
    return out;
  }
  int Price(int shopIndex) { return mpt->buyCost[shopIndex]; }
  // Opens button k's confirmation and presses Buy.
  void Buy(int k) {
    Press(Btn(k));
    Press("buyBtn");
  }
  void ShowPage(int page) {
    while (TheShop().activeNum != page) Press("shopRightBtn");
  }
};
}  // namespace

TEST_F(ShopTest, PagesOfFourWrapBothWaysWithTheirPrices) {
  OpenWithGems(0);
  EXPECT_EQ(TheShop().buttonCount, 13);
  EXPECT_EQ(ShownButtons(), (std::vector<int>{0, 1, 2, 3}));
  for (int j = 0; j < 4; ++j) EXPECT_EQ(Cost(j), std::to_string(Price(19 + j))) << j;

  struct Step {
    const char* arrow;
    int page;
    std::vector<int> shown;
  } steps[] = {{"shopRightBtn", 1, {4, 5, 6, 7}}, {"shopRightBtn", 2, {8, 9, 10, 11}}, {"shopRightBtn", 3, {12}},
               {"shopRightBtn", 0, {0, 1, 2, 3}}, {"shopLeftBtn", 3, {12}},          {"shopLeftBtn", 2, {8, 9, 10, 11}}};
  for (const Step& s : steps) {
    Press(s.arrow);
    EXPECT_EQ(TheShop().activeNum, s.page) << s.arrow;
    EXPECT_EQ(ShownButtons(), s.shown) << s.page;
  }
  EXPECT_EQ(Plays("btnSound2"), 1 + 6);  // the shop button, then every arrow
  ShowPage(3);
  // The last page holds button 12 alone: the slots without a button show no price.
  EXPECT_EQ(Cost(0), std::to_string(Price(31)));
  for (int j = 1; j < 4; ++j) EXPECT_EQ(Cost(j), "") << j;
}

TEST_F(ShopTest, PricesTheGemsDoNotCoverFadeWithTheirIcons) {
  OpenWithGems(11);
  auto faded = [&](int slot) {
    std::string n = std::to_string(slot);
    float text = TextOf(kShop + "costTexts" + n).color.a;
    EXPECT_EQ(Obj(kShop + "costTexts" + n + "/costGemIcon" + n)->GetComponent<Image>()->color.a, text) << slot;
    return text < 1;
  };
  // Prices 10, 11, 12 and 13: the first two are within 11 gems, the exact price included.
  EXPECT_EQ((std::vector<bool>{faded(0), faded(1), faded(2), faded(3)}), (std::vector<bool>{false, false, true, true}));
  Buy(0);
  ASSERT_EQ(GM().gem, 1);
  for (int j = 0; j < 4; ++j) EXPECT_TRUE(faded(j)) << j;
  // The next page is judged by its own prices.
  GM().gem = 14;
  Press("shopRightBtn");
  EXPECT_EQ((std::vector<bool>{faded(0), faded(1), faded(2), faded(3)}), (std::vector<bool>{false, true, true, true}));
}

TEST_F(ShopTest, AShownButtonPopsInFromNothing) {
  OpenWithGems(0);
  Press("shopRightBtn");
  Transform& t = Obj(Btn(4))->transform;
  EXPECT_FLOAT_EQ(t.LocalScale().x, 0);
  engine.Step();
  EXPECT_GT(t.LocalScale().x, 0);
  EXPECT_LT(t.LocalScale().x, 1);
  StepGameSeconds(0.3);  // grows by 5 a second up to 1.05, then rests at 1
  EXPECT_EQ(t.LocalScale(), glm::vec3(1));
}

TEST_F(ShopTest, BuyingWithExactlyThePriceUnlocksTheSetAtOnce) {
  OpenWithGems(10);
  ASSERT_EQ(Price(19), 10);
  size_t entries = mpt->types.size();
  Press(Btn(0));
  ASSERT_TRUE(ShownSelf("shopConfirmPanel"));
  EXPECT_EQ(SpriteOf("buyObjImg"), "shopIcon0");
  EXPECT_TRUE(ShownSelf("buyBtn"));
  EXPECT_TRUE(ShownSelf("cancelBtn"));
  Press("buyBtn");

  EXPECT_EQ(GM().gem, 0);
  EXPECT_EQ(TextOf("gemText").text, "0");
  EXPECT_EQ(Store().GetInt("GEM", -1), 0);
  EXPECT_EQ(Store().GetInt("TypeActive19"), 1);
  EXPECT_EQ(Plays("shopSound"), 1);
  EXPECT_FALSE(Usable(0));
  EXPECT_TRUE(ShownSelf(Part(0, "abText")));
  // The set joins the catalogue: five entries of shop index 19, their icons, their badge.
  ASSERT_EQ(mpt->types.size(), entries + 5);
  for (int j = 0; j < 5; ++j) {
    EXPECT_EQ(mpt->typeNums[entries + j], 19);
    EXPECT_EQ(mpt->activeSprite[entries + j], "icon" + std::to_string(84 + j));
  }
  EXPECT_EQ(bm->TypeIntValue(int(entries)), "badgeT3");

  // The picture grows, the notice shows, and the panel closes by itself.
  EXPECT_FALSE(ShownSelf("buyBtn"));
  EXPECT_FALSE(ShownSelf("cancelBtn"));
  StepGameSeconds(0.1);
  EXPECT_GT(Obj("buyObjImg")->transform.LocalScale().x, 1.05f);
  EXPECT_FALSE(ShownSelf("useText"));
  StepGameSeconds(0.15);
  EXPECT_TRUE(ShownSelf("useText"));
  EXPECT_TRUE(ShownSelf("shopConfirmPanel"));
  StepGameSeconds(1);
  EXPECT_FALSE(ShownSelf("useText"));
  EXPECT_FALSE(ShownSelf("shopConfirmPanel"));

  // Opened again, it shows its buttons and the picture at rest.
  Press(Btn(1));
  EXPECT_TRUE(ShownSelf("buyBtn"));
  EXPECT_EQ(Obj("buyObjImg")->transform.LocalScale(), glm::vec3(1));
}

TEST_F(ShopTest, RefusalsChangeNothing) {
  OpenWithGems(0);
  GM().gem = Price(20) - 1;
  int gems = GM().gem;
  size_t entries = mpt->types.size();
  auto unchanged = [&](const char* what) {
    EXPECT_EQ(GM().gem, gems) << what;
    EXPECT_EQ(mpt->types.size(), entries) << what;
    for (int i = 19; i < 32; ++i) EXPECT_EQ(Store().GetInt("TypeActive" + std::to_string(i)), 0) << what << i;
  };

  // Too few gems: the lack sound, and the panel stays open to cancel.
  Buy(1);
  unchanged("too few gems");
  EXPECT_EQ(Plays("lackSound"), 1);
  EXPECT_TRUE(ShownSelf("buyBtn"));
  EXPECT_TRUE(Usable(1));
  Press("cancelBtn");
  EXPECT_FALSE(ShownSelf("shopConfirmPanel"));

  // A third-level set before its second level: its button is unusable, its note shown.
  ShowPage(2);
  EXPECT_FALSE(Usable(9));
  EXPECT_TRUE(ShownSelf(Part(9, "needLv2Text")));
  Press(Btn(9));
  EXPECT_FALSE(ShownSelf("shopConfirmPanel"));
  TheShop().BuyNewObject(9);
  unchanged("third level first");
}

TEST_F(ShopTest, ASetIsSoldOnce) {
  OpenWithGems(100);
  Buy(0);
  int gems = GM().gem;
  size_t entries = mpt->types.size();
  StepGameSeconds(1.5);
  Press(Btn(0));  // unusable now
  EXPECT_FALSE(ShownSelf("shopConfirmPanel"));
  TheShop().BuyNewObject(0);
  EXPECT_EQ(GM().gem, gems);
  EXPECT_EQ(mpt->types.size(), entries);
  EXPECT_EQ(Plays("shopSound"), 1);
}

TEST_F(ShopTest, AThirdLevelSetUnlocksWhenItsPageIsShownAfterItsSecondLevel) {
  OpenWithGems(100);
  ShowPage(2);
  Buy(8);  // shop index 27, on the same page as 28
  EXPECT_FALSE(Usable(9));
  EXPECT_TRUE(ShownSelf(Part(9, "needLv2Text")));
  StepGameSeconds(1.5);
  ShowPage(3);
  ShowPage(2);
  EXPECT_TRUE(Usable(9));
  EXPECT_FALSE(ShownSelf(Part(9, "needLv2Text")));
  int gems = GM().gem;
  Buy(9);
  EXPECT_EQ(GM().gem, gems - Price(28));
  EXPECT_EQ(Store().GetInt("TypeActive28"), 1);
  // Button 11 (shop index 30) still waits for 19.
  EXPECT_FALSE(Usable(11));
}

TEST_F(ShopTest, StoredPurchasesShowAsBoughtWhenTheShopOpens) {
  Store().SetInt("TypeActive20", 1);
  Store().SetInt("TypeActive27", 1);
  Store().SetInt("TypeActive28", 1);
  OpenWithGems(100);
  EXPECT_TRUE(Usable(0));
  EXPECT_FALSE(Usable(1));
  EXPECT_TRUE(ShownSelf(Part(1, "abText")));
  EXPECT_FALSE(ShownSelf(Part(0, "abText")));
  ShowPage(2);
  EXPECT_FALSE(Usable(8));
  // Bought third-level set: marked, its note gone, and never usable again.
  EXPECT_FALSE(Usable(9));
  EXPECT_TRUE(ShownSelf(Part(9, "abText")));
  EXPECT_FALSE(ShownSelf(Part(9, "needLv2Text")));
  // The catalogue read the same keys at start: 98 base entries and three sets.
  EXPECT_EQ(mpt->types.size(), 98u + 15u);
}

TEST_F(ShopTest, GemsAndTheBoughtSetCommitTogether) {
  OpenWithGems(50);
  auto& store = dynamic_cast<MemoryStore&>(Store());
  engine.Step();
  // A multi-frame save holds its batch open: the purchase waits with it, whole.
  store.BeginBatch();
  Buy(0);
  engine.Step();
  EXPECT_EQ(std::get<int>(store.Committed().at("GEM")), 50);
  EXPECT_EQ(store.Committed().count("TypeActive19"), 0u);
  int commits = store.CommitCount();
  store.EndBatch();
  engine.Step();
  EXPECT_EQ(store.CommitCount(), commits + 1);
  EXPECT_EQ(std::get<int>(store.Committed().at("GEM")), 50 - Price(19));
  EXPECT_EQ(std::get<int>(store.Committed().at("TypeActive19")), 1);
}

TEST(ShopContent, BrokenShopContentIsNamed) {
  struct Case {
    const char* pointer;
    json value;
    const char* message;
  } cases[] = {
      {"/prices/buyCost", json::array({0, 0, 0}), "needs a price for every shop index"},
      {"/prices/buyCost/20", -5, "a price must be between"},
      {"/prices/lv3Sets/0/needs", 28, "cannot need itself"},
      {"/prices/lv3Sets/0/shopIndex", 60, "/lv3Sets/0/shopIndex"},
      {"/prices/lv3Sets/0/needs", 12, "not sold in the shop"},
      {"/prices/lv3Sets/1", json{{"shopIndex", 27}, {"needs", 19}}, "cannot be third-level itself"},
      {"/prices/lv3Sets/1", json{{"shopIndex", 21}, {"needs", 19}}, "shopBtns2 needs a needLv2Text"},
      {"/catalogue/allTypeLength", 33, "one button per purchasable shop index"},
  };
  for (const Case& c : cases) {
    Game game;
    game.content[json::json_pointer(c.pointer)] = c.value;
    if (std::string(c.pointer) == "/catalogue/allTypeLength") game.content["prices"]["buyCost"].push_back(1);
    std::string error = game.BootError();
    EXPECT_NE(error.find(c.message), std::string::npos) << c.pointer << ": " << error;
  }
}
