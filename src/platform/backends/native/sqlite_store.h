#pragma once
#include <memory>
#include <string>

#include "platform/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

// The desktop and headless save: one SQLite file, table `kv` (key TEXT
// PRIMARY KEY, kind 'int' or 'float', value). Ints are stored as INTEGER and
// floats as REAL (a float widens to a double exactly, so it reads back bit
// for bit; NaN, which SQLite keeps as NULL, reads back as NaN).
//
// Opening loads every key into the cache; each commit is one transaction. A
// file that can't be read is reported, moved aside as "<path>.corrupt" and
// replaced by an empty store, so the game still starts and the bad file is
// still there to look at.
class SqliteStore : public KeyValueStore {
 public:
  explicit SqliteStore(std::string path);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // The store "save.db" in `folder`, creating the folder when needed.
  static std::unique_ptr<SqliteStore> OpenInFolder(const std::string& folder);

  const std::string& Path() const { return path_; }
  // False when no database could be opened at all: the store then works
  // from memory and every commit fails (and is reported).
  bool IsOpen() const { return db_ != nullptr; }

 protected:
  bool Persist(const Commit& commit, std::string& error) override;

 private:
  struct Statements;

  void Open();
  // Opens the file and loads it; returns an empty string, or what went wrong
  // with the SQLite result code in `code`.
  std::string TryOpen(int& code);
  std::string Prepare(int& code);
  std::string LoadRows(int& code);
  void LoadRow(sqlite3_stmt* row);
  void Close();
  // Moves the unreadable file (and its journal) out of the way; false when
  // it stays, so it must not be overwritten.
  bool MoveAside(const std::string& reason);
  bool Run(sqlite3_stmt* statement, std::string& error);
  bool WriteChanges(const Commit& commit, std::string& error);

  std::string path_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
};
