/*
 * Stores documents, settings and an outbox in one SQLite file. The constructor opens it and
 * creates missing tables; after that each operation prepares its own short-lived Statement, binds
 * values, steps it and reads columns, and a failure in preparing, binding or stepping becomes an
 * exception. A Statement finalises itself at the end of its scope, so none is left open when the
 * destructor closes the connection. Reading OldestQueued leaves the request in the outbox until
 * Dequeue is called with its id.
 */
#include "engine/platform/ServicesDatabase.h"

#include <sqlite3.h>

#include <stdexcept>
#include <utility>

#include "engine/platform/WallClock.h"

namespace engine {
namespace {

// One prepared statement with its values bound in order; finalised when it goes.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) Fail();
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  template <class... Texts>
  Statement& Bind(const Texts&... texts) {
    // SQL parameters count from 1 while result columns count from 0. The comma fold binds from
    // left to right, so the arguments have to follow the order of the question marks.
    int index = 0;
    (BindOne(++index, texts), ...);
    return *this;
  }
  // True while there is a row to read.
  bool Step() {
    const int result = sqlite3_step(statement_);
    if (result != SQLITE_ROW && result != SQLITE_DONE) Fail();
    return result == SQLITE_ROW;
  }
  std::string Text(int column) const {
    // The text is fetched before its length, because fetching may convert the value and the length
    // must be that of the converted text. SQLite's buffer does not outlast the next step, hence
    // the copy; NULL reads as an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : "";
  }
  std::int64_t Integer(int column) const { return sqlite3_column_int64(statement_, column); }

 private:
  void BindOne(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once. DocumentsIn binds temporaries that are
    // gone before its first Step, so a borrowed pointer would dangle.
    if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
      Fail();
    }
  }
  void BindOne(int index, std::int64_t number) {
    if (sqlite3_bind_int64(statement_, index, number) != SQLITE_OK) Fail();
  }
  [[noreturn]] void Fail() const { throw std::runtime_error(std::string("services database: ") + sqlite3_errmsg(db_)); }

  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

ServicesDatabase::ServicesDatabase(const std::filesystem::path& file) {
  const int opened = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (opened != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails; it carries the message and still
    // has to be closed. Closing a null handle does nothing.
    const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(opened);
    sqlite3_close(db_);
    throw std::runtime_error("cannot open " + file.string() + ": " + reason);
  }
  try {
    // A second game on the same data directory holds the lock for a moment at most.
    sqlite3_busy_timeout(db_, 200);
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
    Execute(
        "CREATE TABLE IF NOT EXISTS documents (path TEXT PRIMARY KEY, body TEXT NOT NULL, updated TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS outbox (id INTEGER PRIMARY KEY AUTOINCREMENT, method TEXT NOT NULL,"
        " path TEXT NOT NULL, body TEXT NOT NULL, key TEXT NOT NULL);");
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the handle is closed
    // here.
    sqlite3_close(db_);
    throw;
  }
}

ServicesDatabase::~ServicesDatabase() { sqlite3_close(db_); }

void ServicesDatabase::Execute(const char* sql) {
  char* message = nullptr;
  // sqlite3_exec runs all the statements in the string, which the three CREATE TABLE commands
  // need; a prepared Statement would take the first alone.
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string reason = message != nullptr ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    throw std::runtime_error("services database: " + reason);
  }
}

void ServicesDatabase::PutDocument(const std::string& path, const std::string& body) {
  Statement(db_,
            "INSERT INTO documents (path, body, updated) VALUES (?, ?, ?)"
            " ON CONFLICT(path) DO UPDATE SET body = excluded.body, updated = excluded.updated")
      .Bind(path, body, WallClock::Iso8601(WallClock::Now()))
      .Step();
}

std::optional<std::string> ServicesDatabase::Document(const std::string& path) const {
  Statement statement(db_, "SELECT body FROM documents WHERE path = ?");
  if (!statement.Bind(path).Step()) return std::nullopt;
  return statement.Text(0);
}

std::vector<std::string> ServicesDatabase::DocumentsIn(const std::string& collection) const {
  // "/" is followed by "0" in byte order: the range holds every path that starts with
  // "<collection>/", and those with a further "/" are deeper.
  Statement statement(db_, "SELECT path FROM documents WHERE path > ? AND path < ? ORDER BY path");
  statement.Bind(collection + "/", collection + "0");
  std::vector<std::string> paths;
  while (statement.Step()) {
    std::string path = statement.Text(0);
    // For "users" the search starts at index 6, just past the slash: "users/a" is kept and
    // "users/a/b" is dropped.
    if (path.find('/', collection.size() + 1) == std::string::npos) paths.push_back(std::move(path));
  }
  return paths;
}

std::optional<std::string> ServicesDatabase::Value(const std::string& key) const {
  Statement statement(db_, "SELECT value FROM settings WHERE key = ?");
  if (!statement.Bind(key).Step()) return std::nullopt;
  return statement.Text(0);
}

void ServicesDatabase::SetValue(const std::string& key, const std::string& value) {
  Statement(db_,
            "INSERT INTO settings (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value")
      .Bind(key, value)
      .Step();
}

void ServicesDatabase::EraseValue(const std::string& key) {
  Statement(db_, "DELETE FROM settings WHERE key = ?").Bind(key).Step();
}

std::int64_t ServicesDatabase::Enqueue(const std::string& method, const std::string& path, const std::string& body,
                                       const std::string& key) {
  Statement(db_, "INSERT INTO outbox (method, path, body, key) VALUES (?, ?, ?, ?)")
      .Bind(method, path, body, key)
      .Step();
  // Has to follow the insert directly, as the connection remembers just its latest inserted row.
  // AUTOINCREMENT keeps ids of removed requests from being reused, so order by id stays order of
  // arrival.
  return sqlite3_last_insert_rowid(db_);
}

std::optional<ServicesDatabase::QueuedRequest> ServicesDatabase::OldestQueued() const {
  Statement statement(db_, "SELECT id, method, path, body, key FROM outbox ORDER BY id LIMIT 1");
  if (!statement.Step()) return std::nullopt;
  return QueuedRequest{statement.Integer(0), statement.Text(1), statement.Text(2), statement.Text(3),
                       statement.Text(4)};
}

void ServicesDatabase::Dequeue(std::int64_t id) { Statement(db_, "DELETE FROM outbox WHERE id = ?").Bind(id).Step(); }

std::size_t ServicesDatabase::QueuedCount() const {
  Statement statement(db_, "SELECT COUNT(*) FROM outbox");
  // COUNT yields one row even for an empty table, so the result of Step needs no check.
  statement.Step();
  return static_cast<std::size_t>(statement.Integer(0));
}

}  // namespace engine
