#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "board/board_save.h"
#include "core/stored_keys.h"
#include "fixtures/game_fixture.h"
#include "presentation/cam_move.h"
#include "presentation/sound_manager.h"

using namespace fixture;

// A damaged store boots, plays and saves: every hostile value below is read
// into its family's range (clamped or defaulted) with a warning naming the
// key, and the game goes on through the title, a run start or a resumed
// slot, and a wave.
namespace {
enum class Start { NewRun, Resume };

struct Case {
  std::string key;
  KeyValueStore::Value value;
  Start start;
  std::function<void(Game&)> check;
  // Stored with it, in range (the slot directory a value belongs to).
  std::vector<std::pair<std::string, int>> with = {};
};

constexpr int kMax = INT_MAX, kMin = INT_MIN;
const float kNan = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

void Put(KeyValueStore& store, const std::string& key, const KeyValueStore::Value& v) {
  if (const int* i = std::get_if<int>(&v))
    store.SetInt(key, *i);
  else
    store.SetFloat(key, std::get<float>(v));
}

// The first cell of the start layout that holds a turret.
std::pair<int, int> TurretCell(Game& g) {
  for (int x = g.bm->minX; x <= g.bm->maxX; ++x)
    for (int z = g.bm->minZ; z <= g.bm->maxZ; ++z)
      if (g.bm->isTowel[x][z]) return {x, z};
  ADD_FAILURE() << "the start layout has no turret";
  return {50, 50};
}

// Plays the case: a real run saved into slot 0 first when it resumes, the
// hostile value stored, the title booted, the run started and checked, then
// a wave played on it.
void Play(const Case& c, const std::function<std::string(Game&)>& keyOf = {}) {
  Game g;
  std::string key = c.key;
  if (c.start == Start::Resume) {
    g.Boot();
    g.GM().GameStartBtn();
    g.GM().NewSaveInfo();
    g.WhileLoading();
    if (keyOf) key = keyOf(g);
    g.GM().GoMenuBtn();
    g.ReloadNow();
    Put(g.Store(), key, c.value);
    g.ReloadNow();
    g.GM().LoadAndStartBtn(0);
    g.WhileLoading();
  } else {
    Put(g.Store(), key, c.value);
    for (const auto& [k, v] : c.with) g.Store().SetInt(k, v);
    g.Boot();
    g.GM().GameStartBtn();
  }
  SCOPED_TRACE(key);
  ASSERT_TRUE(g.GM().gameStart);
  c.check(g);
  if (!g.GM().gameOver) {
    int waveBefore = g.ws->currentWave;
    g.GM().WaveStart();
    g.StepGameSeconds(5);
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "18446744"));
    EXPECT_EQ(g.ws->currentWave, waveBefore + 1);
  }
  EXPECT_TRUE(Log::Contains(LogLevel::Warning, "\"" + key + "\""));
}
}  // namespace

TEST(StoredValuesTest, HostileTitleValuesAreReadIntoTheirRange) {
  const int total = static_cast<int>(stored::kTotalMax);
  const int statMax = static_cast<int>(stored::kStatLevelMax);
  const Case cases[] = {
      // Once 2147483647 ran the unlock loop past INT_MAX onto a negative button index.
      {"LodClear", kMax, Start::NewRun,
       [](Game& g) {
         EXPECT_EQ(g.gm->lodClearIndex, 2);
         EXPECT_TRUE(g.ButtonOf("lodBtns2").interactable);
       }},
      {"LodClear", kMin, Start::NewRun,
       [](Game& g) {
         EXPECT_EQ(g.gm->lodClearIndex, 0);
         EXPECT_FALSE(g.ButtonOf("lodBtns1").interactable);
       }},
      {"StatUp0", kMax, Start::NewRun,
       [&](Game& g) {
         EXPECT_EQ(g.gm->maxHealth, g.gm->startHealth + statMax);
       }},
      {"StatUp1", kMin, Start::NewRun, [](Game& g) { EXPECT_EQ(g.gm->gold, g.gm->startGold); }},
      {"StatUp6", kMax, Start::NewRun,
       [&](Game& g) { EXPECT_EQ(g.gm->addGetGoldRate, statMax * g.gm->addGoldRate); }},
      {"GEM", kMax, Start::NewRun, [&](Game& g) { EXPECT_EQ(g.gm->gem, total); }},
      {"GEM", kMin, Start::NewRun, [](Game& g) { EXPECT_EQ(g.gm->gem, 0); }},
      {"TotalPlayTime", kMin, Start::NewRun, [](Game& g) { EXPECT_EQ(g.gm->playTime, 0); }},
      {"Achievements0", kMax, Start::NewRun, [&](Game& g) { EXPECT_EQ(g.gm->achievementValues[0], total); }},
      {"PlaySpeed", kMax, Start::NewRun, [](Game& g) { EXPECT_EQ(g.gm->playSpeed, 4.0f); }},
      {"PlaySpeed", -1, Start::NewRun, [](Game& g) { EXPECT_EQ(g.gm->playSpeed, 1.0f); }},
      {"LastSelectLodIndex", kMax, Start::NewRun, [](Game& g) { EXPECT_EQ(g.gm->lodIndex, 0); }},
      {"IsSpecialMode", 7, Start::NewRun, [](Game& g) { EXPECT_FALSE(g.gm->isSpecialMode); }},
      {"SoundActive", kMin, Start::NewRun, [](Game& g) { EXPECT_TRUE(SoundManager::Inst->GetSoundActive()); }},
      {"MoveSpeed", kNan, Start::NewRun,
       [](Game& g) { EXPECT_EQ(g.Controller<CamMove>("CamMove")->maxMoveSpeed, 30.0f); }},
      {"MoveSpeed", 35, Start::NewRun,  // an int where a float belongs: not reinterpreted
       [](Game& g) { EXPECT_EQ(g.Controller<CamMove>("CamMove")->maxMoveSpeed, 30.0f); }},
      {"ZoomSpeed", -kInf, Start::NewRun,
       [](Game& g) { EXPECT_EQ(g.Controller<CamMove>("CamMove")->startZoomSpeed, 0.1f); }},
      {"BestWave", kMin, Start::NewRun, [](Game& g) { EXPECT_EQ(stored::BestWave.Int(), 1); }},
      {"TypeActive20", 3, Start::NewRun, [](Game&) {}},  // not bought, as any value but 1
      {"HaveSaveFile0", 9, Start::NewRun,
       [](Game& g) {
         g.GM().waveIsStart = false;
         g.GM().NewSaveInfo();
         EXPECT_EQ(g.GM().indexOfSaveAndLoad, 0);
       }},
  };
  for (const Case& c : cases) Play(c);
}

TEST(StoredValuesTest, HostileSlotValuesAreReadIntoTheirRange) {
  const int run = static_cast<int>(stored::kRunMax);
  const Case cases[] = {
      {"Gold0", kMax, Start::Resume, [&](Game& g) { EXPECT_EQ(g.gm->gold, run); }},
      {"HP0", kMin, Start::Resume, [](Game& g) { EXPECT_EQ(g.gm->health, 1); }},
      {"Mineral0", kMin, Start::Resume, [](Game& g) { EXPECT_EQ(g.gm->mineral, 0); }},
      {"Gas0", kMax, Start::Resume, [&](Game& g) { EXPECT_EQ(g.gm->gas, run); }},
      {"DUI00", kMax, Start::Resume, [](Game& g) { EXPECT_EQ(g.gm->damageUpgradeIndex[0], 5); }},
      {"FRUI30", -7, Start::Resume, [](Game& g) { EXPECT_EQ(g.gm->fireRateUpgradeIndex[3], 0); }},
      {"BmMaxSupply0", kMax, Start::Resume, [&](Game& g) { EXPECT_EQ(g.gm->GetBmMaxSupply(), run); }},
      // Once a negative counter printed "Wave 18446744071562067969".
      {"CW0", -1, Start::Resume, [](Game& g) { EXPECT_EQ(g.ws->currentWave, 0); }},
      // A saved run is between two waves: the last one is still to come.
      {"CW0", kMax, Start::Resume, [](Game& g) { EXPECT_EQ(g.ws->currentWave, g.ws->finalWave - 1); }},
      {"KillCount0", kMax, Start::Resume,
       [&](Game& g) {
         EXPECT_EQ(g.gm->killCount, run);
         g.gm->health = 0;
         g.gm->RoundFail();
         EXPECT_GT(g.gm->rewardGem, 0);
         EXPECT_GT(g.gm->gem, 0);
       }},
      {"BlackMarketCount0", kMax, Start::Resume, [&](Game& g) { EXPECT_EQ(g.gm->blackMarketCount, run); }},
      {"CBC0", kMin, Start::Resume, [](Game& g) { EXPECT_EQ(g.gm->canBuildCount, 0); }},
      {"LOD0", 9, Start::Resume, [](Game& g) { EXPECT_EQ(g.gm->lodIndex, 0); }},
      {"Special0", kMax, Start::Resume, [](Game& g) { EXPECT_FALSE(g.gm->isSpecialMode); }},
      {"FileNum0", kMax, Start::NewRun,
       [](Game& g) { EXPECT_EQ(g.Store().GetInt("FileNum0"), static_cast<int>(stored::kTotalMax) + 1); },
       {{"HaveSaveFile0", 1}}},
  };
  for (const Case& c : cases) Play(c);
}

// A board cell naming a piece the game does not have leaves its ground bare.
TEST(StoredValuesTest, HostileBoardCellsStayEmpty) {
  struct Cell {
    const char* prefix;
    KeyValueStore::Value value;
  };
  for (const Cell& cell : {Cell{"RoadIndexx", kMax}, Cell{"RoadIndexx", -1}, Cell{"ObjectTypex", kMin}}) {
    std::pair<int, int> at;
    Case c{"", cell.value, Start::Resume, [&](Game& g) {
             EXPECT_TRUE(g.bm->haveGround[at.first][at.second]);
             EXPECT_FALSE(g.bm->isTowel[at.first][at.second]);
           }};
    Play(c, [&](Game& g) {
      at = TurretCell(g);
      return BoardSave::CellKey(cell.prefix, at.first, at.second, 0);
    });
  }
  // A turret facing that is not a number keeps the placement rotation.
  std::pair<int, int> at;
  Play({"", kNan, Start::Resume, [&](Game& g) { EXPECT_TRUE(g.bm->isTowel[at.first][at.second]); }},
       [&](Game& g) {
         at = TurretCell(g);
         return BoardSave::CellKey("RotYx", at.first, at.second, 0);
       });
}

// The table itself: every family has a default inside its range.
TEST(StoredValuesTest, EveryDefaultIsInItsRange) {
  for (const StoredRange* r : stored::kAll) {
    EXPECT_LE(r->min, r->max) << r->prefix;
    if (r->policy != OutOfRange::Drop) {
      EXPECT_GE(r->fallback, r->min) << r->prefix;
      EXPECT_LE(r->fallback, r->max) << r->prefix;
    }
  }
}
