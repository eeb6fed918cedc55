/*
 * Stores int and float values by key in a single SQLite table. Opening checks the file, prepares
 * the write statements and passes each valid row to LoadValue; later Persist writes a batch of
 * changes as one transaction. A damaged file is moved aside and replaced by an empty one, while a
 * file that is merely locked or unwritable is left alone. When no file can be opened, db_ stays
 * null and Persist reports an error, but the store object still exists.
 */
#include "platform/backends/native/sqlite_store.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/log.h"

namespace fs = std::filesystem;

// The statements reused for every write, compiled once per connection. Finalising a null statement
// does nothing, so a set that was only partly prepared can be destroyed too.
struct SqliteStore::Statements {
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  sqlite3_stmt* clear = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;

  ~Statements() {
    for (sqlite3_stmt* s : {begin, commit, rollback, clear, upsert, erase}) sqlite3_finalize(s);
  }
};

namespace {
// How long SQLite keeps retrying a locked file before it gives up with a busy error.
constexpr int kBusyTimeoutMs = 250;
// The value column has no declared type, so SQLite keeps integers and floats as they were bound,
// and LoadRow can check the stored type against the kind.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)";

// Failures that say nothing about the file's contents: it is left where it
// is, and this session runs without saving rather than replace a good save.
bool FileMayBeFine(int code) {
  // Extended codes keep the primary code in their low byte: 517, a busy snapshot, masks to 5,
  // which is SQLITE_BUSY.
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_NOMEM:
    case SQLITE_FULL: return true;
    default: return false;
  }
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// "<path>.corrupt", or "<path>.corrupt2", ... when earlier bad files are kept.
fs::path FreeAsidePath(const std::string& path) {
  fs::path target = path + ".corrupt";
  for (int n = 2; fs::exists(target); ++n) target = path + ".corrupt" + std::to_string(n);
  return target;
}

bool FitsInt(sqlite3_int64 v) { return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max(); }

// Infinities and NaN pass because a float can hold them. A finite 1e300 doesn't, and converting it
// would be undefined.
bool FitsFloat(double v) { return !std::isfinite(v) || std::fabs(v) <= std::numeric_limits<float>::max(); }
}  // namespace

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) { Open(); }

SqliteStore::~SqliteStore() {
  // An orderly shutdown keeps what was written since the last frame; an
  // unfinished batch is dropped, as a crash would drop it.
  CommitFrame();
  Close();
}

std::unique_ptr<SqliteStore> SqliteStore::OpenInFolder(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // A failure here is only logged. The store is still created, and Open deals with a path it can't
  // use.
  if (ec) Log::Error("Couldn't create the data folder " + Quoted(folder) + ": " + ec.message());
  return std::make_unique<SqliteStore>((fs::path(folder) / "save.db").string());
}

// Tries once, and a second time only after a bad file was moved out of the way. Every failing path
// closes the connection, which leaves db_ null for the session.
void SqliteStore::Open() {
  int code = SQLITE_OK;
  // Checked before the attempt, because opening may itself create the file.
  const bool existed = fs::exists(path_);
  std::string error = TryOpen(code);
  if (error.empty()) return;
  // The connection is released before any rename, so the file isn't moved while it is still open
  // here.
  Close();
  if (!existed) {
    Log::Error("Couldn't create the save file " + Quoted(path_) + " (" + error + "); changes will not be saved");
    return;
  }
  if (FileMayBeFine(code)) {
    Log::Error("Couldn't open the save file " + Quoted(path_) + " (" + error +
               "); it is left as it is and this session's changes will not be saved");
    return;
  }
  if (!MoveAside(error)) return;
  error = TryOpen(code);
  if (error.empty()) return;
  Close();
  Log::Error("Couldn't create a new save file " + Quoted(path_) + " (" + error + "); changes will not be saved");
}

// Returns an empty string on success, otherwise the message, with the SQLite code left in code for
// Open to judge. Cleaning up after a failure is the caller's job.
std::string SqliteStore::TryOpen(int& code) {
  code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually hands back a connection even when opening fails, and it holds the more detailed
  // message.
  if (code != SQLITE_OK) return db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  // A quick check finds damage in pages a plain read of the table would miss
  // (its index), which would otherwise fail every later write.
  sqlite3_stmt* check = nullptr;
  code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (code != SQLITE_OK) return sqlite3_errmsg(db_);
  code = sqlite3_step(check);
  // The text belongs to the statement, so it is copied before the statement is finalised.
  std::string verdict = code == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
  std::string stepError = code == SQLITE_ROW ? "" : sqlite3_errmsg(db_);
  sqlite3_finalize(check);
  if (!stepError.empty()) return stepError;
  if (verdict != "ok") {
    // The check itself ran without an error, so the code is set by hand to make Open treat the
    // file as damaged.
    code = SQLITE_CORRUPT;
    return "integrity check: " + verdict;
  }

  code = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return sqlite3_errmsg(db_);
  // The table has to exist by now, since statements that name kv won't compile without it.
  std::string error = Prepare(code);
  if (!error.empty()) return error;
  return LoadRows(code);
}

std::string SqliteStore::Prepare(int& code) {
  statements_ = std::make_unique<Statements>();
  // BEGIN IMMEDIATE takes the write lock at once, so a file locked by someone else fails before
  // any change is made.
  const std::pair<sqlite3_stmt**, const char*> sources[] = {
      {&statements_->begin, "BEGIN IMMEDIATE"},
      {&statements_->commit, "COMMIT"},
      {&statements_->rollback, "ROLLBACK"},
      {&statements_->clear, "DELETE FROM kv"},
      {&statements_->upsert, "INSERT OR REPLACE INTO kv (key, kind, value) VALUES (?1, ?2, ?3)"},
      {&statements_->erase, "DELETE FROM kv WHERE key = ?1"},
  };
  for (const auto& [statement, sql] : sources) {
    code = sqlite3_prepare_v2(db_, sql, -1, statement, nullptr);
    if (code != SQLITE_OK) return sqlite3_errmsg(db_);
  }
  return "";
}

std::string SqliteStore::LoadRows(int& code) {
  sqlite3_stmt* rows = nullptr;
  code = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM kv", -1, &rows, nullptr);
  if (code != SQLITE_OK) return sqlite3_errmsg(db_);
  while ((code = sqlite3_step(rows)) == SQLITE_ROW) LoadRow(rows);
  // The loop ends on any code but a row; only SQLITE_DONE means the table was read to its end. The
  // message is taken before finalising can replace it.
  std::string error = code == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
  sqlite3_finalize(rows);
  if (error.empty()) code = SQLITE_OK;
  return error;
}

// A row that doesn't hold a value of its kind (a hand-edited file) is skipped
// with a warning and left in the file; the other rows load as usual.
void SqliteStore::LoadRow(sqlite3_stmt* row) {
  const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
  if (!keyText) {
    Log::Warning("Save file " + Quoted(path_) + ": a row without a key was ignored");
    return;
  }
  // The length comes from the column rather than a terminator, so a key containing a zero byte is
  // kept whole.
  std::string key(keyText, sqlite3_column_bytes(row, 0));
  const char* kindText = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
  std::string kind = kindText ? kindText : "";
  // Read before any value is fetched, because fetching can convert the column and make its type
  // meaningless.
  int type = sqlite3_column_type(row, 2);
  auto skip = [&](const std::string& why) {
    Log::Warning("Save file " + Quoted(path_) + ": key " + Quoted(key) + " ignored: " + why);
  };
  if (kind == "int") {
    if (type != SQLITE_INTEGER) return skip("an int key without an integer value");
    sqlite3_int64 v = sqlite3_column_int64(row, 2);
    // SQLite integers have 64 bits: 2147483648 is one above the largest 32 bit int and is skipped,
    // not wrapped.
    if (!FitsInt(v)) return skip("int value " + std::to_string(v) + " is out of range");
    LoadValue(key, static_cast<int>(v));
  } else if (kind == "float") {
    // SQLite stores a NaN bound by WriteChanges as NULL, so NULL is turned back into NaN here.
    if (type == SQLITE_NULL) return LoadValue(key, std::numeric_limits<float>::quiet_NaN());
    // Whole numbers are accepted as well, so a value typed in by hand as 3 loads as 3.0.
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return skip("a float key without a number");
    double v = sqlite3_column_double(row, 2);
    if (!FitsFloat(v)) return skip("float value " + std::to_string(v) + " is out of range");
    LoadValue(key, static_cast<float>(v));
  } else {
    skip("unknown kind " + Quoted(kind) + " (expected 'int' or 'float')");
  }
}

// Finalises the statements before closing the connection they belong to. Calling it again does no
// harm, and a null db_ is what Persist takes as having no file.
void SqliteStore::Close() {
  statements_.reset();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool SqliteStore::MoveAside(const std::string& reason) {
  fs::path target = FreeAsidePath(path_);
  std::error_code ec;
  fs::rename(path_, target, ec);
  if (ec) {
    Log::Error("Save file " + Quoted(path_) + " couldn't be read (" + reason + ") nor moved aside (" + ec.message() +
               "); it is left untouched and this session's changes will not be saved");
    return false;
  }
  // A journal beside the bad file belongs to it, not to the new store.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    // Each journal keeps its suffix after the new name: save.db-wal becomes save.db.corrupt-wal,
    // so it still matches its database.
    fs::path journal = path_ + suffix;
    if (fs::exists(journal)) fs::rename(journal, target.string() + suffix, ec);
  }
  Log::Error("Save file " + Quoted(path_) + " couldn't be read (" + reason + "); kept it as " +
             Quoted(target.string()) + " and started with an empty store");
  return true;
}

// Steps a statement once, which is enough because none of them returns rows that are needed. The
// error string must be empty on entry, as the result is judged by it.
bool SqliteStore::Run(sqlite3_stmt* statement, std::string& error) {
  int code = sqlite3_step(statement);
  if (code != SQLITE_DONE && code != SQLITE_ROW) error = sqlite3_errmsg(db_);
  // Resetting makes the statement ready for its next use, and clearing the bindings keeps this
  // change's values out of it.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return error.empty();
}

bool SqliteStore::WriteChanges(const Commit& commit, std::string& error) {
  // The clear goes first, so the changes in the same batch survive it.
  if (commit.clearAll && !Run(statements_->clear, error)) return false;
  for (const Change& change : commit.changes) {
    sqlite3_stmt* s = change.erased ? statements_->erase : statements_->upsert;
    // The key is copied by SQLite, while the kind texts below are literals that outlive the
    // statement and need no copy.
    sqlite3_bind_text(s, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_TRANSIENT);
    if (!change.erased) {
      if (const int* i = std::get_if<int>(&change.value)) {
        sqlite3_bind_text(s, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(s, 3, *i);
      } else {
        sqlite3_bind_text(s, 2, "float", -1, SQLITE_STATIC);
        sqlite3_bind_double(s, 3, std::get<float>(change.value));
      }
    }
    if (!Run(s, error)) return false;
  }
  return true;
}

// Writes the whole batch or none of it. The steps are chained, so the first failure skips the rest
// and its message is the one reported.
bool SqliteStore::Persist(const Commit& commit, std::string& error) {
  if (!db_) {
    error = "no save file is open at " + Quoted(path_);
    return false;
  }
  if (Run(statements_->begin, error) && WriteChanges(commit, error) && Run(statements_->commit, error)) return true;
  // A failed COMMIT (a lock held elsewhere) can leave the transaction open.
  if (!sqlite3_get_autocommit(db_)) {
    // A separate string keeps a rollback error from replacing the one that caused it.
    std::string ignored;
    Run(statements_->rollback, ignored);
  }
  error = "save file " + Quoted(path_) + ": " + error;
  return false;
}
