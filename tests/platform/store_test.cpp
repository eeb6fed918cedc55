/*
 * Tests the key-value store in memory and on an SQLite file. A write can be read back from the
 * same store at once, but reaches the file at a commit, and while a batch is open not before the
 * outermost EndBatch and the commit after it. What was saved is therefore judged through a second
 * SqliteStore or a raw connection on the same path, not by asking the store that wrote it. The
 * StoreTest fixture gives a test its own folder and an empty log. Damaged, foreign, hand-edited
 * and locked files are made on purpose, and the last test lets the engine do the commits.
 */
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/memory_store.h"
#include "platform/backends/native/sqlite_store.h"

namespace fs = std::filesystem;

namespace {
// Binary mode keeps the bytes as they are, which the comparison with a kept file needs. A file
// that can't be opened reads as an empty string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole content. The temporary stream is flushed and closed at the end of the
// statement, so a store opened next sees all the bytes.
void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Direct access to the file, as another program (or a player with a
// database browser) would have.
class RawDb {
 public:
  // Creates the database if the path has none, which lets a test prepare a file before any store
  // has touched it.
  explicit RawDb(const fs::path& path) { sqlite3_open(path.c_str(), &db_); }
  ~RawDb() { sqlite3_close(db_); }
  void Exec(const std::string& sql) {
    // ASSERT macros need a function that returns void. A failure leaves Exec, but the calling test
    // runs on.
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
  }
  // The condition is pasted into the query, so "1" counts the whole table. -1 means the query
  // failed: s then stays null, stepping it returns an error code and finalizing it does nothing.
  int Count(const std::string& where) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db_, ("SELECT count(*) FROM kv WHERE " + where).c_str(), -1, &s, nullptr);
    int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    return n;
  }

 private:
  sqlite3* db_ = nullptr;
};

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run side by side apart. The folder is removed first
    // in case an earlier run with the same id left one behind.
    dir = fs::temp_directory_path() / ("td_store_" + std::to_string(getpid()) + "_" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = dir / "save.db";
    Log::Clear();
    // These tests provoke errors, so echoing is turned off. The setting outlives the test, so
    // TearDown turns it on again.
    Log::SetEcho(false);
  }
  void TearDown() override {
    Log::SetEcho(true);
    fs::remove_all(dir);
  }
  fs::path dir;
  fs::path path;
};

TEST(MemoryStoreTest, ReadsGiveDefaultsAndCommitsApplyInOrder) {
  MemoryStore store;
  store.SetInt("Gold", 5);
  store.SetFloat("Speed", 1.5f);
  // A value is never read as the other kind.
  EXPECT_EQ(store.GetInt("Speed", -1), -1);
  EXPECT_EQ(store.GetFloat("Gold", -1), -1);
  EXPECT_EQ(store.GetInt("Missing", 7), 7);
  store.CommitFrame();
  // Clearing and writing in one frame: the clear must land first.
  store.DeleteAll();
  store.SetInt("Gold", 9);
  store.SetInt("Gold", 10);
  store.CommitFrame();
  // Speed and the first Gold went with DeleteAll, and of the two later writes the last one, 10,
  // stands.
  EXPECT_EQ(store.Committed(), (std::map<std::string, KeyValueStore::Value>{{"Gold", 10}}));
  EXPECT_EQ(store.CommitCount(), 2);
  store.CommitFrame();  // nothing new: no write
  EXPECT_EQ(store.CommitCount(), 2);
}

TEST_F(StoreTest, ReopenedStoreKeepsEveryCommittedValueExactly) {
  const std::pair<std::string, int> ints[] = {{"GEM", 1234},
                                              {"Min", std::numeric_limits<int>::min()},
                                              {"Max", std::numeric_limits<int>::max()},
                                              {"", -1},  // keys are outside input: empty, quotes, SQL, non-ASCII
                                              {"a'b\"c", 2},
                                              {"x'); DROP TABLE kv; --", 3},
                                              {"Größe", 4}};
  // Values that a careless round trip loses: -0.0 compares equal to 0.0, the smallest denormal can
  // round to zero, and SQLite stores a bound NaN as NULL.
  const std::pair<std::string, float> floats[] = {{"MoveSpeed", 0.1f},
                                                  {"NegZero", -0.0f},
                                                  {"Tiny", std::numeric_limits<float>::denorm_min()},
                                                  {"Huge", std::numeric_limits<float>::max()},
                                                  {"Inf", -std::numeric_limits<float>::infinity()},
                                                  {"NaN", std::numeric_limits<float>::quiet_NaN()}};
  SqliteStore store(path.string());
  for (const auto& [key, v] : ints) store.SetInt(key, v);
  for (const auto& [key, v] : floats) store.SetFloat(key, v);
  store.SetInt("Gone", 1);
  store.CommitFrame();
  // "Gone" is already in the file, so this must remove a row and not just cancel a waiting write.
  store.DeleteKey("Gone");
  // Two kinds for one key in one frame: the later one wins, and the int must not remain readable
  // beside it.
  store.SetInt("Retyped", 1);
  store.SetFloat("Retyped", 2.5f);
  store.CommitFrame();

  SqliteStore reopened(path.string());  // a second connection reads the file itself
  for (const auto& [key, v] : ints) EXPECT_EQ(reopened.GetInt(key, 0), v) << key;
  for (const auto& [key, v] : floats) {
    ASSERT_TRUE(reopened.HasKey(key)) << key;
    float got = reopened.GetFloat(key);
    // NaN never equals itself, so it is checked by kind. The others are compared by their bits,
    // which tells -0.0 from 0.0.
    if (std::isnan(v)) EXPECT_TRUE(std::isnan(got));
    else EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(v)) << key;
  }
  EXPECT_FALSE(reopened.HasKey("Gone"));
  EXPECT_EQ(reopened.GetFloat("Retyped"), 2.5f);
  EXPECT_EQ(reopened.GetInt("Retyped", -1), -1);
  EXPECT_EQ(Log::Count(LogLevel::Error) + Log::Count(LogLevel::Warning), 0);
}

TEST_F(StoreTest, BatchCommitsAsOneUnitAndAnUnfinishedOneLeavesTheOldSave) {
  {
    SqliteStore store(path.string());
    store.SetInt("Wave", 1);
    store.SetInt("Gold", 10);
    store.CommitFrame();
    store.BeginBatch();
    store.SetInt("Wave", 2);
    store.BeginBatch();  // nested: only the outermost end releases the batch
    store.SetInt("Gold", 20);
    store.EndBatch();
    store.CommitFrame();
    // The inner EndBatch closed just the nested level, so this commit wrote nothing and the file
    // still has the old Wave.
    EXPECT_EQ(SqliteStore(path.string()).GetInt("Wave"), 1);
    store.EndBatch();
    store.CommitFrame();
    SqliteStore reader(path.string());
    EXPECT_EQ(reader.GetInt("Wave"), 2);
    EXPECT_EQ(reader.GetInt("Gold"), 20);
  }
  {
    // The save runs over several frames and the game dies before it ends.
    SqliteStore store(path.string());
    // This batch is never ended. Closing the store must drop it, although writes outside a batch
    // are saved on closing even without a CommitFrame.
    store.BeginBatch();
    store.SetInt("Wave", 3);
    store.CommitFrame();
    store.DeleteKey("Gold");
    store.CommitFrame();
  }
  SqliteStore reopened(path.string());
  EXPECT_EQ(reopened.GetInt("Wave"), 2);
  EXPECT_EQ(reopened.GetInt("Gold"), 20);
}

TEST_F(StoreTest, UnreadableFileIsReportedKeptAsideAndReplacedByAnEmptyStore) {
  {
    SqliteStore good(path.string());
    // There is no CommitFrame here: the rows are saved when the store closes at the end of the
    // block, before the file is read. Their number makes the file long enough for the overwrite at
    // byte 8192.
    for (int i = 0; i < 3000; ++i) good.SetInt("Key" + std::to_string(i), i);
  }
  const std::string valid = ReadBytes(path);
  std::string overwritten = valid;
  // Swaps 64 bytes for 64, so the length stays the same, and the SQLite header in the first 100
  // bytes stays intact. The damage shows only further inside.
  overwritten.replace(8192, 64, std::string(64, 'x'));
  const std::pair<const char*, std::string> cases[] = {
      {"not a database", "this is not a save file, just some text a player typed\n"},
      {"truncated", valid.substr(0, valid.size() / 2)},
      {"page overwritten", overwritten},
  };
  std::vector<fs::path> kept;
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    WriteBytes(path, bytes);
    Log::Clear();
    SqliteStore store(path.string());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, path.string())) << "the message names the file";
    EXPECT_TRUE(store.IsOpen());
    EXPECT_TRUE(store.Keys().empty());
    // The bad file is kept under a fresh name, earlier ones are not overwritten.
    kept.push_back(kept.empty() ? path.string() + ".corrupt"
                                : path.string() + ".corrupt" + std::to_string(kept.size() + 1));
    // The names run save.db.corrupt, save.db.corrupt2, save.db.corrupt3: with one entry in the
    // list, size() + 1 gives 2.
    EXPECT_TRUE(Log::Contains(LogLevel::Error, kept.back().string()));
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(fs::exists(kept[i])) << kept[i];
    EXPECT_EQ(ReadBytes(kept.back()), bytes);
    // The replacement works as a save.
    store.SetInt("GEM", 5);
    store.CommitFrame();
    EXPECT_EQ(SqliteStore(path.string()).GetInt("GEM"), 5);
  }
}

TEST_F(StoreTest, ForeignTableIsTreatedAsUnreadable) {
  // A sound SQLite file whose kv table has other columns, so it is the table's layout that must be
  // noticed. The temporary connection closes before the store opens the file.
  RawDb(path).Exec("CREATE TABLE kv (name TEXT, amount INTEGER); INSERT INTO kv VALUES ('x', 1);");
  SqliteStore store(path.string());
  EXPECT_TRUE(Log::Contains(LogLevel::Error, path.string() + ".corrupt"));
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_TRUE(fs::exists(path.string() + ".corrupt"));
}

TEST_F(StoreTest, HandEditedRowsAreSkippedWithoutLosingTheRest) {
  SqliteStore(path.string());  // creates the table
  RawDb(path).Exec(
      "INSERT INTO kv VALUES ('Good', 'int', 7), ('Typed', 'float', 2), ('Words', 'int', 'ten'),"
      "('Big', 'int', 10000000000), ('Odd', 'bool', 1), ('Far', 'float', 1e300)");
  {
    SqliteStore store(path.string());
    EXPECT_EQ(store.GetInt("Good"), 7);
    // The row was written with a plain 2; a whole number is accepted for a float.
    EXPECT_EQ(store.GetFloat("Typed"), 2.0f);
    // 'ten' is no number, 10000000000 is above the largest int, 2147483647, 'bool' is not a kind
    // the store takes, and 1e300 is beyond a float's range of about 3.4e38.
    for (const char* bad : {"Words", "Big", "Odd", "Far"}) {
      EXPECT_FALSE(store.HasKey(bad)) << bad;
      EXPECT_TRUE(Log::Contains(LogLevel::Warning, std::string("'") + bad + "'")) << bad;
    }
    store.SetInt("Good", 8);
    store.CommitFrame();
    // Rows the game couldn't read are still in the file for whoever fixes it.
    EXPECT_EQ(RawDb(path).Count("key IN ('Words', 'Big', 'Odd', 'Far')"), 4);
    // Wiping the store wipes them too, in the same commit as the next write.
    store.DeleteAll();
    store.SetInt("Fresh", 1);
    store.CommitFrame();
  }
  // Counts the whole table, so 1 means that the rows skipped on loading are gone as well.
  EXPECT_EQ(RawDb(path).Count("1"), 1);
  EXPECT_EQ(SqliteStore(path.string()).GetInt("Fresh"), 1);
}

TEST_F(StoreTest, FailedWriteIsReportedOnceAndRetried) {
  SqliteStore store(path.string());
  RawDb other(path);
  other.Exec("BEGIN EXCLUSIVE");  // another program holds the file
  store.SetInt("GEM", 42);
  store.CommitFrame();
  store.CommitFrame();
  // A write that failed stays pending and isn't dropped.
  EXPECT_TRUE(store.HasPending());
  EXPECT_EQ(Log::Count(LogLevel::Error), 1) << "a lasting failure is not reported every frame";
  EXPECT_TRUE(Log::Contains(LogLevel::Error, path.string()));
  other.Exec("ROLLBACK");
  // The retry needs no new SetInt; the next commit after the lock is gone writes the pending
  // value.
  store.CommitFrame();
  EXPECT_FALSE(store.HasPending());
  EXPECT_EQ(SqliteStore(path.string()).GetInt("GEM"), 42);
}

TEST_F(StoreTest, MissingFolderIsCreatedAndUncreatableFileIsReported) {
  fs::path folder = dir / "data" / "nested";
  {
    auto store = SqliteStore::OpenInFolder(folder.string());
    EXPECT_TRUE(store->IsOpen());
    EXPECT_EQ(store->Path(), (folder / "save.db").string());
  }
  EXPECT_TRUE(fs::exists(folder / "save.db"));
  // A plain file where the folder should be: nothing can be saved, but the
  // store still answers from memory.
  WriteBytes(dir / "blocked", "x");
  auto store = SqliteStore::OpenInFolder((dir / "blocked").string());
  EXPECT_FALSE(store->IsOpen());
  EXPECT_TRUE(Log::Contains(LogLevel::Error, (dir / "blocked").string()));
  store->SetInt("GEM", 3);
  EXPECT_EQ(store->GetInt("GEM"), 3);
  // The file in the way is neither replaced nor moved aside, unlike an unreadable save.
  EXPECT_EQ(ReadBytes(dir / "blocked"), "x");
}

// Writes one key per frame; the save of the three frames is one batch.
class SavingComponent : public Component {
 public:
  TD_COMPONENT(SavingComponent)
  int frame = 0;
  void Update() override {
    KeyValueStore& store = Engine::Current().Store();
    ++frame;
    if (frame == 1) {
      store.SetInt("PlaySpeed", 2);
      return;
    }
    // The batch opens before Cell2 and closes after Cell4, so the commits ending frames 2 and 3
    // save nothing and the one ending frame 4 saves the three cells together.
    if (frame == 2) store.BeginBatch();
    store.SetInt("Cell" + std::to_string(frame), frame);
    if (frame == 4) store.EndBatch();
  }
};

TEST_F(StoreTest, EngineCommitsFrameWritesAtTheFrameEnd) {
  Engine engine({}, SqliteStore::OpenInFolder(dir.string()));
  engine.GetScene().CreateObject("saver")->AddComponent<SavingComponent>();
  // Opens a new store for each question, so the answer comes from the file and not from the
  // engine's memory. The component writes positive values, so -1 means not saved.
  auto onDisk = [&](const std::string& key) { return SqliteStore(path.string()).GetInt(key, -1); };
  engine.Step();
  EXPECT_EQ(onDisk("PlaySpeed"), 2);
  engine.Step();
  engine.Step();
  EXPECT_EQ(engine.Store().GetInt("Cell3"), 3) << "visible to the game at once";
  EXPECT_EQ(onDisk("Cell2"), -1) << "but not saved while the batch is open";
  EXPECT_EQ(onDisk("Cell3"), -1);
  engine.Step();
  EXPECT_EQ(onDisk("Cell2"), 2);
  EXPECT_EQ(onDisk("Cell4"), 4);
}
}  // namespace
