/*
 * Checks the marks shown while a preview piece is open: road ends it could join, cells a turret
 * would attack, and the blocked look of the build button. Tests open a catalogue entry or write a
 * new preview cell into bm, then run a frame before reading the marks. One test compares the
 * computed attack cells with turrets that are really placed, so that preview and game agree.
 */
#include "board/placement_marks.h"

#include "fixtures/board_game.h"
#include "platform/image.h"

using namespace fixture;

namespace {
// The values are catalogue indices and must follow the order of the lists filled in SetUp.
enum Entry { kStraights, kTurret, kTurningTurret };

struct PlacementMarksTest : BoardGame {
  PlacementMarks* marks = nullptr;
  void SetUp() override {
    // The lists must be set before Boot, which builds the catalogue from them. The first entry has
    // two variants, a straight along Z and one along X, so turning it switches between them.
    lists["type0"] = {PreviewTemplate({{1}}), PreviewTemplate({{2}})};
    lists["type0_1"] = {PreviewTemplate({{0, 1}})};
    lists["type0_2"] = {PreviewTemplate({{1, 1}})};
    Boot();
    marks = Controller<PlacementMarks>("PlacementMarks");
    StartRun(0);  // one road, up to (50, 53)
  }
  // The camera is aimed first because the preview opens at the cell it looks at.
  void Open(int entry, int x, int z) {
    AimCameraAt(x, z);
    bm->MakePreRoad(entry);
    Frames(1);
  }
  struct Mark {
    bool shown;
    glm::ivec2 cell;
    std::string model;
  };
  static Mark Read(const Ref<SceneObject>& r) {
    // The casts cut off fractions, so this relies on marks standing on whole cells. The second
    // cell coordinate is the world Z.
    glm::vec3 p = r->transform.Position();
    return {r->ActiveSelf(), {static_cast<int>(p.x), static_cast<int>(p.z)}, r->GetComponent<MeshRenderer>()->model};
  }
  int RangeShown() const {
    int n = 0;
    // Unused marks stay in the list but inactive, so the list's size says nothing about how many
    // are shown.
    for (const auto& r : marks->rangeMarks) n += r->ActiveSelf() ? 1 : 0;
    return n;
  }
};
}  // namespace

TEST_F(PlacementMarksTest, OpenRoadEndsShowWhetherTheShownPieceJoinsThere) {
  Open(kStraights, 50, 50);  // on the start tile, where nothing goes
  Mark end = Read(marks->joinMarks[0]);
  EXPECT_TRUE(end.shown);
  // The road reaches (50, 53), so its open end is the next cell. The mark judges the shape at that
  // end, not where the preview stands, which is why it can say "joins" while preCanBuild is false.
  EXPECT_EQ(end.cell, glm::ivec2(50, 54));
  EXPECT_EQ(end.model, "joinMark");  // a straight along the road fits
  for (int r = 1; r < 4; ++r) EXPECT_FALSE(marks->joinMarks[r]->ActiveSelf()) << r;  // no such road
  EXPECT_FALSE(bm->preCanBuild);
  EXPECT_TRUE(bm->pre->GetComponent<PreRoadObj>()->mesh->color == PreRoadObj::kRed);  // the check left untouched
  // The turned straight opens to (1, 0) and (-1, 0), but meeting the road from (50, 54) needs an
  // exit to (0, -1).
  bm->RotPlus();  // across the road: it cannot meet the end
  Frames(1);
  EXPECT_EQ(Read(marks->joinMarks[0]).model, "blockedMark");
  bm->CancelPreRoad();
  Frames(1);
  EXPECT_FALSE(marks->joinMarks[0]->ActiveSelf());
  Open(kTurret, 52, 52);  // turrets need no road end
  EXPECT_FALSE(marks->joinMarks[0]->ActiveSelf());
}

TEST_F(PlacementMarksTest, ATurretPieceShowsItsAttackCellsFramedWhereTheyCoverTheRoad) {
  Open(kTurret, 51, 51);
  ASSERT_EQ(RangeShown(), 1);
  Mark cell = Read(marks->rangeMarks[0]);
  // Turret 0 attacks the cell one step along +Z.
  EXPECT_EQ(cell.cell, glm::ivec2(51, 52));
  EXPECT_EQ(cell.model, "rangeMark");
  bm->wsPosX = 50;
  bm->wsPosZ = 49;  // below the start tile: the cell ahead is road
  Frames(1);
  cell = Read(marks->rangeMarks[0]);
  EXPECT_EQ(cell.cell, glm::ivec2(50, 50));
  EXPECT_EQ(cell.model, "rangeRoadMark");
  bm->CancelPreRoad();
  Frames(1);
  EXPECT_EQ(RangeShown(), 0);
  Open(kStraights, 50, 54);
  EXPECT_EQ(RangeShown(), 0);
}

// The marks must show the cells the placed turret will really check.
TEST_F(PlacementMarksTest, AttackCellsFollowTheTurnOfAPlacedTurret) {
  for (int step = 0; step < 4; ++step) {
    bm->cur = step;
    // Placing the turrets two cells apart gives each turn a cell of its own.
    Place(45 + 2 * step, 45, 1, 1);
    SceneObject* placed = bm->towelObjs[45 + 2 * step][45].Get();
    ASSERT_TRUE(placed);
    glm::vec3 at = placed->GetComponent<Turret>()->caTrans[0]->transform.Position();
    std::vector<glm::ivec2> cells = marks->AttackCells(1, 45 + 2 * step, 45, step);
    ASSERT_EQ(cells.size(), 1u);
    // Turned positions carry rounding errors. Cutting off the fraction could turn 46.9999 into 46,
    // so the values are rounded.
    EXPECT_EQ(cells[0], glm::ivec2(std::lround(at.x), std::lround(at.z))) << step;
  }
  EXPECT_EQ(marks->AttackCells(0, 45, 45, 0), std::vector<glm::ivec2>{glm::ivec2(45, 46)});  // turret 0 never turns
}

TEST_F(PlacementMarksTest, TheBuildButtonLooksUnusableWhileThePreviewMayNotBeFixed) {
  SceneObject* fix = Obj("fixRoadBtn");
  glm::vec4 ready = marks->fixReadyColor;
  Open(kStraights, 50, 50);
  EXPECT_TRUE(ShownSelf("fixBlockedImg"));
  EXPECT_EQ(fix->GetComponent<Image>()->color, marks->fixBlockedColor);
  bm->wsPosX = 50;
  bm->wsPosZ = 54;
  // Writing the position does not run the placement check, so the test runs it and stores the
  // result. (50, 54) is the road's open end, where this straight fits.
  bm->preCanBuild = bm->pre->GetComponent<PreRoadObj>()->CheckRoads(50, 54);
  Frames(1);
  EXPECT_FALSE(ShownSelf("fixBlockedImg"));
  EXPECT_EQ(fix->GetComponent<Image>()->color, ready);
  EXPECT_TRUE(ButtonOf("fixRoadBtn").interactable);  // a press still answers with the lack sound
}
