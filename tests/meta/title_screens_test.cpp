// The title's load screen, options and guide, on the fixture "MainGame"
// with its small meta layout.
#include "fixtures/game_fixture.h"
#include "meta/guide_panel.h"
#include "meta/new_load_canvas.h"
#include "meta/option_panel.h"
#include "presentation/cam_move.h"

using namespace fixture;

namespace {
// Small helpers for the tests below. SaveSlot is called before Boot, so that the title finds the
// slots already stored; GuideError edits the fixture's content and builds straight from it,
// without Boot.
struct TitleScreensTest : GameFixture {
  std::string T(const std::string& path) { return TextOf(path).text; }
  float FillOf(const std::string& path) { return Obj(path)->GetComponent<Image>()->fillAmount; }
  // Each key ends in the slot's number, so slot 2's wave is stored under "CW2". Gold, mineral and
  // gas are the same for every slot, and the gold text expected below, ": 11", depends on the
  // value written here.
  void SaveSlot(int s, int wave, int hp, int lod, bool special) {
    std::string n = std::to_string(s);
    Store().SetInt("HaveSaveFile" + n, 1);
    Store().SetInt("CW" + n, wave);
    Store().SetInt("HP" + n, hp);
    Store().SetInt("Gold" + n, 11);
    Store().SetInt("Mineral" + n, 4);
    Store().SetInt("Gas" + n, 2);
    Store().SetInt("LOD" + n, lod);
    Store().SetInt("Special" + n, special ? 1 : 0);
  }
  // The message of building the scene with these pictures on the first guide page.
  std::string GuideError(const json& pictures) {
    // This changes the fixture's own content, and the change lasts for the rest of the test. The
    // parsed sceneContent has to be made again from it, because the builder is given both and they
    // must describe the same pages.
    content["meta"]["guidePanel"]["pages"][0]["pictures"] = pictures;
    // Parsing stands outside the try, so an error thrown here escapes the helper and fails the
    // test. Only messages from Build are returned.
    sceneContent = std::make_shared<SceneContent>(SceneContent::Parse(content));
    try {
      MainGameBuilder(engine.GetScene(), content, *sceneContent).Build();
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    // This text holds none of the messages the tests search for, so a build that goes through
    // makes their find checks fail.
    return "accepted";
  }
};
}  // namespace

TEST_F(TitleScreensTest, FreshInstallListsFiveEmptySlots) {
  Boot();
  Press("loadBtn");
  ASSERT_TRUE(Shown("newLoadCanvas"));
  for (int i = 0; i < 5; ++i) {
    std::string n = std::to_string(i);
    EXPECT_EQ(T("roundTexts" + n), "No File.");
    for (const char* c : {"hpTexts", "goldTexts", "mineralTexts", "gasTexts"}) EXPECT_EQ(T(c + n), ": -");
    EXPECT_EQ(T("lodTexts" + n), "-");
    EXPECT_FALSE(ButtonOf("loadBtns" + n).interactable);
  }
  // Even called directly, an empty slot starts nothing.
  Obj("newLoadCanvas")->GetComponent<NewLoadCanvas>()->LoadBtn(3);
  // The direct call goes past the button, which is not interactable, so these two checks show that
  // LoadBtn itself turns an empty slot away and leaves the list open.
  EXPECT_FALSE(GM().gameStart);
  EXPECT_TRUE(Shown("newLoadCanvas"));
}

TEST_F(TitleScreensTest, SavedSlotsShowTheirSummaryAndResume) {
  // Slots 1 and 3 stay empty between the saved ones, which shows that each row is read by its own
  // slot number and not by its place among the saves.
  SaveSlot(0, 12, 7, 2, false);
  SaveSlot(2, 5, 9, 1, true);
  SaveSlot(4, 3, 1, 9, false);  // a level this game does not have
  Boot();
  Press("loadBtn");
  EXPECT_EQ(T("roundTexts0"), "Round : 12");
  EXPECT_EQ(T("hpTexts0"), ": 7");
  EXPECT_EQ(T("goldTexts0"), ": 11");
  EXPECT_EQ(T("lodTexts0"), "Hard");
  // Slot 2 was stored with level 1 and the special flag, slot 0 with level 2 and no flag: the flag
  // decides which kind of name the level gets.
  EXPECT_EQ(T("lodTexts2"), "Bonus2");
  EXPECT_EQ(T("lodTexts4"), "-");
  EXPECT_EQ(T("roundTexts1"), "No File.");
  EXPECT_TRUE(ButtonOf("loadBtns2").interactable);

  Press("loadBtns0");
  WhileLoading();
  EXPECT_FALSE(Shown("newLoadCanvas"));
  // Resuming must remember which slot the run came from, since the end of the run clears that
  // slot. Health 7 and level 2 are the values SaveSlot wrote for slot 0.
  EXPECT_EQ(GM().indexOfSaveAndLoad, 0);
  EXPECT_TRUE(GM().gameStart);
  EXPECT_EQ(GM().health, 7);
  EXPECT_EQ(GM().lodIndex, 2);

  // The resumed run's end frees its slot: the next title lists it empty.
  GM().health = 0;
  // The run is ended by hand: health is set to zero and the fail step called directly, with no
  // wave played.
  GM().RoundFail();
  ReloadNow();
  Press("loadBtn");
  EXPECT_EQ(T("roundTexts0"), "No File.");
  EXPECT_FALSE(ButtonOf("loadBtns0").interactable);
  // Slot 2 keeps its save through the reload, so ending the run did not clear the other slot
  // checked here.
  EXPECT_EQ(T("roundTexts2"), "Round : 5");
}

TEST_F(TitleScreensTest, CameraSpeedsStepWithinTheirRangeAndAreStored) {
  Boot();
  auto* cam = engine.GetScene().CreateObject("CamRig")->AddComponent<CamMove>();
  // Both speeds are set before the panel is opened, so the first fills checked come from 30 and 5.
  cam->maxMoveSpeed = 30;
  cam->startZoomSpeed = 5;
  Obj("optionPanel")->GetComponent<OptionPanel>()->camMove = cam;
  Press("optionBtn");
  EXPECT_FLOAT_EQ(FillOf("camMoveSpeedImg"), 0.5f);
  EXPECT_FLOAT_EQ(FillOf("camZoomSpeedImg"), 0.5f);

  struct Case {
    const char* button;
    float move, zoom, moveFill;
  };
  // The rows build on each other, each press starting from the speeds the last one left. Move
  // speed goes in steps of 5 from 20 to 40 and the fill is (speed - 20) / 20, so 25 gives 0.25; at
  // 20 the bar shows 0.1 instead of 0. The second press at 40 changes nothing. Only the first row
  // names Case, which gives the whole list its type.
  for (Case c : {Case{"moveSpeedMinusBtn", 25, 5, 0.25f}, {"moveSpeedMinusBtn", 20, 5, 0.1f},
                 {"moveSpeedPlusBtn", 25, 5, 0.25f}, {"moveSpeedPlusBtn", 30, 5, 0.5f}, {"moveSpeedPlusBtn", 35, 5, 0.75f},
                 {"moveSpeedPlusBtn", 40, 5, 1.0f}, {"moveSpeedPlusBtn", 40, 5, 1.0f}, {"moveSpeedMinusBtn", 35, 5, 0.75f},
                 {"zoomSpeedPlusBtn", 35, 6, 0.75f}}) {
    Press(c.button);
    EXPECT_FLOAT_EQ(cam->maxMoveSpeed, c.move) << c.button;
    EXPECT_FLOAT_EQ(cam->startZoomSpeed, c.zoom) << c.button;
    EXPECT_FLOAT_EQ(FillOf("camMoveSpeedImg"), c.moveFill) << c.button;
  }
  EXPECT_FLOAT_EQ(Store().GetFloat("MoveSpeed"), 35);
  EXPECT_FLOAT_EQ(Store().GetFloat("ZoomSpeed"), 6);

  // At the minimum a press clicks but neither changes nor stores anything.
  for (int i = 0; i < 3; ++i) Press("zoomSpeedMinusBtn");
  // Zoom stood at 6 after the table, so three steps of 1 bring it to its minimum of 3, where this
  // bar too keeps 0.1.
  EXPECT_FLOAT_EQ(FillOf("camZoomSpeedImg"), 0.1f);
  // 99 is a marker planted in the store alone. Had the press at the minimum stored the speed
  // again, the marker would be replaced by 3.
  Store().SetFloat("ZoomSpeed", 99);
  int clicks = Plays("btnSound2");
  Press("zoomSpeedMinusBtn");
  EXPECT_EQ(Plays("btnSound2"), clicks + 1);
  EXPECT_FLOAT_EQ(Store().GetFloat("ZoomSpeed"), 99);
  EXPECT_FLOAT_EQ(cam->startZoomSpeed, 3);
}

TEST_F(TitleScreensTest, GuidePagesWrapBothWaysAndStayPut) {
  Boot();
  Press("guideBtn");
  EXPECT_TRUE(Shown("guideImgs0"));
  EXPECT_FALSE(Shown("guideImgs1"));
  EXPECT_EQ(T("curImgText"), "1");
  EXPECT_EQ(T("totalImgText"), "/ 6");
  // Going back from the first page wraps to index 5, shown as "6" because the text counts from
  // one. The two presses forward then go from 5 to 0 to 1.
  Press("prevPageBtn");
  EXPECT_TRUE(Shown("guideImgs5"));
  EXPECT_FALSE(Shown("guideImgs0"));
  EXPECT_EQ(T("curImgText"), "6");
  Press("nextPageBtn");
  Press("nextPageBtn");
  EXPECT_TRUE(Shown("guideImgs1"));
  EXPECT_EQ(T("curImgText"), "2");
  int shown = 0;
  // Counting the visible pages catches an old page left showing under the new one, which checking
  // the current page alone would miss.
  for (int i = 0; i < 6; ++i) shown += Shown("guideImgs" + std::to_string(i)) ? 1 : 0;
  EXPECT_EQ(shown, 1);
  Press("guideExitBtn");
  Press("guideBtn");
  // Closing and opening the guide keeps the page last seen and does not return to the first.
  EXPECT_TRUE(Shown("guideImgs1"));
  EXPECT_EQ(T("curImgText"), "2");
}

// A page shows its pictures (and their captions) only while it is the page
// shown; a page without pictures has none.
TEST_F(TitleScreensTest, GuidePagesShowTheirPictures) {
  Boot();
  Press("guideBtn");
  EXPECT_EQ(Obj("guidePicture0_0")->GetComponent<Image>()->sprite, "t0");
  EXPECT_EQ(Obj("guidePicture0_1")->GetComponent<Image>()->sprite, "gold");
  EXPECT_EQ(T("guideCaption0_1"), "Gold");
  // A picture without a caption gets no caption object at all, not an empty one, so the lookup
  // itself must come back null.
  EXPECT_EQ(engine.GetScene().Find("guideCaption0_0"), nullptr);
  EXPECT_EQ(engine.GetScene().Find("guidePicture1_0"), nullptr);
  for (const char* o : {"guidePicture0_0", "guidePicture0_1", "guideCaption0_1", "guideText0"})
    EXPECT_TRUE(Obj(o)->ActiveInHierarchy()) << o;
  Press("nextPageBtn");
  // ActiveInHierarchy also takes the parents into account, so this holds whether the picture or
  // the page around it was switched off.
  EXPECT_FALSE(Obj("guidePicture0_1")->ActiveInHierarchy());
  EXPECT_TRUE(Obj("guideText1")->ActiveInHierarchy());
}

TEST_F(TitleScreensTest, TooManyGuidePicturesNameTheirPage) {
  json pictures = json::array();
  for (int i = 0; i < 7; ++i) pictures.push_back({{"sprite", "gold"}});  // three rows of three
  // Two rows of three hold six pictures, so the seventh is the first one too many. The message
  // must give the file and the page, counted from zero.
  EXPECT_NE(GuideError(pictures).find("content/meta.json: /guidePanel/pages/0: pictures: at most two rows of 3"),
            std::string::npos);
}

TEST_F(TitleScreensTest, AGuidePictureWithoutSpriteNamesItsPlace) {
  EXPECT_NE(GuideError(json::array({{{"caption", "x"}}})).find("/guidePanel/pages/0/pictures/0"), std::string::npos);
}

TEST_F(TitleScreensTest, BrokenLayoutNamesItsFile) {
  // GuideError cannot be used here: it writes into page 0, and this case needs the list of pages
  // itself to be empty.
  content["meta"]["guidePanel"]["pages"] = json::array();
  sceneContent = std::make_shared<SceneContent>(SceneContent::Parse(content));
  Scene& scene = engine.GetScene();
  try {
    MainGameBuilder(scene, content, *sceneContent).Build();
    // Without this line a build that does not throw would skip the catch block and the test would
    // pass without checking anything.
    ADD_FAILURE() << "a guide without pages was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("content/meta.json: /guidePanel/pages"), std::string::npos) << e.what();
  }
}
