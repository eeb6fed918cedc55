#include <cmath>

#include "board/board_save.h"
#include "fixtures/board_game.h"

using namespace fixture;

namespace {
// Records what reaches the backend, commit by commit.
struct RecordingStore : KeyValueStore {
  std::vector<Commit> commits;
  bool Persist(const Commit& commit, std::string&) override {
    commits.push_back(commit);
    return true;
  }
  bool Committed(const std::string& key) const {
    for (const Commit& c : commits)
      for (const Change& ch : c.changes)
        if (ch.key == key) return true;
    return false;
  }
};

struct BoardSaveTest : BoardGame {
  // What a cell holds, compared between the saved and the restored board.
  struct Cell {
    bool ground, water, road, piece;
    int roadNum;
    bool operator==(const Cell&) const = default;
  };
  std::map<std::pair<int, int>, Cell> Snapshot() const {
    std::map<std::pair<int, int>, Cell> cells;
    for (int x = bm->minX; x <= bm->maxX; ++x)
      for (int z = bm->minZ; z <= bm->maxZ; ++z)
        cells[{x, z}] = Cell{bm->haveGround[x][z], bm->isWater[x][z], bm->isRoad[x][z], bm->isTowel[x][z],
                             bm->roadNums[x][z]};
    return cells;
  }

  // The title screen of a fresh scene on the same store, as after a reload.
  void Reboot() {
    engine.RegisterScene("Empty", [](Scene&) {});
    engine.LoadSceneNow("Empty");
    hand.clear();
    Boot();
  }

  // Resumes a slot the way GameManager does, and runs until the board is rebuilt.
  void Resume(int slot) {
    gm->isLoaded = true;
    bm->LoadInfo(slot);
    bm->LoadBtnInfo(slot);
    Frames(bm->maxX - bm->minX + 3);
  }

  KeyValueStore& StoreOf() { return engine.Store(); }
};
}  // namespace

TEST(BoardSaveKeys, FormatAndRotationSteps) {
  EXPECT_EQ(BoardSave::CellKey("HGx", 47, 50, 2), "HGx47z502");
  EXPECT_EQ(BoardSave::BoardKey("MinX", 3), "MinX3");
  struct Case {
    float rotY;
    int step;
  };
  for (Case c : {Case{90, 0}, {180, 1}, {270, 2}, {-90, 2}, {0, 3}, {179.9999f, 1}, {359.9999f, 3}, {45, -1}})
    EXPECT_EQ(BoardSave::RotationStep(c.rotY), c.step) << c.rotY;
}

// A board with every kind of cell goes into a slot and comes back the same:
// road numbers, water a ground-expansion building covers during the load,
// the turning turret's facing, prices, free states and the hand.
TEST_F(BoardSaveTest, BoardAndHandComeBackAsSaved) {
  Boot();
  StartRun(0);
  Place(50, 54, 1, 0, 1);               // the arm grows by one straight
  Place(53, 50, kGroundExp, 2);          // lays a patch around itself when it starts
  Frames(2);
  Place(55, 50, 7);                      // water inside that patch
  bm->cur = 1;                           // placed facing 180
  Place(48, 50, 1, 1);
  Place(52, 51, 0, 1);                   // a turret that does not turn
  bm->costChange = true;
  bm->rerollCost = 4;
  bm->bcbcCost = 3;
  bm->freeRerollState = true;
  hand[1]->gameObject()->SetActive(false);  // used up
  hand[2]->HoldBtn();
  gm->gold = 50;
  Frames(2);
  auto saved = Snapshot();
  int savedMinX = bm->minX, savedMaxX = bm->maxX;
  int offered0 = hand[0]->turretNum, held = hand[2]->turretNum;

  bm->SaveInfo(2);
  bm->SaveBtnInfo(2);
  // One column per frame after a frame's wait.
  Frames(bm->maxX - bm->minX + 2);
  EXPECT_EQ(StoreOf().GetInt("HGx47z502", -1), 1);
  EXPECT_EQ(StoreOf().GetInt("HRx50z542"), 1);
  EXPECT_EQ(StoreOf().GetInt("RoadNumx50z542"), 1);
  EXPECT_EQ(StoreOf().GetInt("HWx55z502"), 1);
  EXPECT_EQ(StoreOf().GetInt("ObjectTypex53z502"), 2);
  EXPECT_FLOAT_EQ(StoreOf().GetFloat("RotYx48z502", -1), 180);
  EXPECT_FALSE(StoreOf().HasKey("RotYx52z512"));
  EXPECT_EQ(StoreOf().GetInt("BtnActive12"), 1);
  EXPECT_EQ(StoreOf().GetInt("BtnLock22"), 1);
  EXPECT_FALSE(StoreOf().InBatch());

  Reboot();
  gm->canBuildCount = 1;
  gm->gold = 7;
  Resume(2);
  EXPECT_EQ(bm->minX, savedMinX);
  EXPECT_EQ(bm->maxX, savedMaxX);
  EXPECT_EQ(Snapshot(), saved);
  EXPECT_TRUE(bm->isWater[55][50]);
  EXPECT_FALSE(bm->haveGround[55][50]);
  SceneObject* turned = bm->towelObjs[48][50].Get();
  ASSERT_NE(turned, nullptr);
  EXPECT_NEAR(std::fmod(turned->transform.EulerAngles().y + 360.0f, 360.0f), 180, 1e-3);
  EXPECT_TRUE(bm->costChange);
  EXPECT_EQ(bm->rerollCost, 4);
  EXPECT_EQ(bm->bcbcCost, 3);
  EXPECT_TRUE(bm->freeRerollState);
  EXPECT_FALSE(bm->freeBuildCountState);
  EXPECT_EQ(bm->rerollCostText->text, "-0g");
  EXPECT_EQ(bm->bcbcCostText->text, "-3g");
  EXPECT_EQ(hand[0]->turretNum, offered0);
  EXPECT_FALSE(hand[1]->gameObject()->ActiveSelf());
  EXPECT_TRUE(hand[2]->isLock);
  EXPECT_EQ(hand[2]->turretNum, held);
  EXPECT_EQ(gm->gold, 7);  // the hold is restored without charge
  EXPECT_TRUE(gm->gameStart);
  // Nothing counted as built by the player while restoring.
  EXPECT_EQ(gm->buildTCount + gm->buildBCount, 0);
}

TEST_F(BoardSaveTest, HandWithNoBuildsLeftOrAllUsed) {
  Boot();
  StartRun(0);
  for (BuildBtn* b : hand) b->gameObject()->SetActive(false);
  bm->SaveBtnInfo(1);
  StoreOf().SetInt("BtnActive01", 0);  // one button still offered
  Reboot();
  gm->canBuildCount = 0;
  bm->LoadBtnInfo(1);
  EXPECT_TRUE(hand[0]->gameObject()->ActiveSelf());
  for (BuildBtn* b : hand) EXPECT_FALSE(b->gameObject()->GetComponent<Button>()->interactable);

  StoreOf().SetInt("BtnActive01", 1);
  Reboot();
  gm->canBuildCount = 2;
  int gold = gm->gold;
  bm->LoadBtnInfo(1);
  // All used: a free reroll deals a new hand.
  for (BuildBtn* b : hand) EXPECT_TRUE(b->gameObject()->ActiveSelf());
  EXPECT_EQ(gm->gold, gold);
}

TEST_F(BoardSaveTest, DamagedOrMissingSlotsStayInsideTheGrid) {
  Boot();
  // Never written: one empty cell at the centre, and the run still starts.
  Resume(4);
  EXPECT_EQ(bm->minX, 50);
  EXPECT_EQ(bm->maxZ, 50);
  EXPECT_FALSE(bm->haveGround[50][50]);
  EXPECT_TRUE(gm->gameStart);

  Reboot();
  StoreOf().SetInt("MinX3", -5);
  StoreOf().SetInt("MaxX3", 500);
  StoreOf().SetInt("MinZ3", 60);
  StoreOf().SetInt("MaxZ3", 40);
  StoreOf().SetInt("HGx0z453", 1);
  StoreOf().SetInt("HGx99z453", 1);
  StoreOf().SetInt("HTx99z453", 1);
  StoreOf().SetInt("ObjectTypex99z453", 9);
  StoreOf().SetInt("BtnNum03", 9999);
  Resume(3);
  EXPECT_EQ(bm->minX, 0);
  EXPECT_EQ(bm->maxX, 99);
  EXPECT_EQ(bm->minZ, 40);
  EXPECT_EQ(bm->maxZ, 60);
  EXPECT_TRUE(bm->haveGround[0][45]);
  EXPECT_TRUE(bm->haveGround[99][45]);
  EXPECT_FALSE(bm->isTowel[99][45]);
  EXPECT_LT(hand[0]->turretNum, static_cast<int>(bm->types->size()));
  EXPECT_TRUE(Log::Contains(LogLevel::Warning, "inverted"));
  EXPECT_TRUE(Log::Contains(LogLevel::Warning, "\"ObjectTypex99z453\" = 9"));
  EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no longer has"));
  EXPECT_TRUE(gm->gameStart);
}

// The save reaches the backend in one commit, after its last column: a
// crash on any frame before leaves the old save whole.
TEST_F(BoardSaveTest, SaveCommitsAsOneUnit) {
  auto owned = std::make_unique<RecordingStore>();
  RecordingStore* store = owned.get();
  engine.SetStore(std::move(owned));
  Boot();
  StartRun(2);
  Frames(1);
  store->commits.clear();
  gm->NewSaveInfo();
  int columns = bm->maxX - bm->minX + 1;
  std::string lastCell = BoardSave::CellKey("HGx", bm->maxX, bm->maxZ, 0);
  // The call's own frame waits; then one column a frame, the last one commits.
  for (int f = 0; f < columns - 1; ++f) {
    Frames(1);
    EXPECT_FALSE(store->Committed("HP0")) << "frame " << f;
  }
  Frames(1);
  EXPECT_TRUE(store->Committed("HP0"));
  EXPECT_TRUE(store->Committed("HaveSaveFile0"));
  EXPECT_TRUE(store->Committed(lastCell));
  EXPECT_FALSE(store->InBatch());
}

// Leaving mid-save still writes the whole board before the batch ends.
TEST_F(BoardSaveTest, SaveStoppedMidwayFinishesItsColumns) {
  Boot();
  StartRun(0);
  Frames(1);
  bm->SaveInfo(1);
  Frames(2);
  bm->gameObject()->SetActive(false);
  EXPECT_FALSE(StoreOf().InBatch());
  EXPECT_EQ(StoreOf().GetInt(BoardSave::CellKey("HGx", bm->maxX, 50, 1), -1), 1);
  // A controller that cannot run routines at all saves at once.
  bm->SaveInfo(3);
  EXPECT_FALSE(StoreOf().InBatch());
  EXPECT_EQ(StoreOf().GetInt(BoardSave::CellKey("HGx", bm->maxX, 50, 3), -1), 1);
  // The scene going away mid-save finishes it too.
  bm->gameObject()->SetActive(true);
  bm->SaveInfo(4);
  Frames(1);
  Reboot();
  EXPECT_FALSE(StoreOf().InBatch());
  EXPECT_EQ(StoreOf().GetInt(BoardSave::CellKey("HGx", 53, 50, 4), -1), 1);
}
