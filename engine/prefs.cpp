#include "engine/prefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/irregular_file.h"
#include "engine/log_quote.h"

namespace ps {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "prefs.db";
constexpr std::string_view kTable = "prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kMemoryOnly = "; preferences are kept in memory only this session";
// Lines about unusable rows, at most; a hostile file must not flood the log.
constexpr std::size_t kBadRowLines = 10;

// Only these say the file itself is not a database we can use. Permissions, descriptors, locks and the disk
// say nothing about the file, so it stays where it is.
bool is_damage(int extended_code) {
  const int code = extended_code & 0xff;
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// FILE as an SQLite URI path: the characters that would end or escape the path are percent-encoded.
std::string uri_path(const fs::path& file) {
  std::string out;
  for (char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr char kHex[] = "0123456789ABCDEF";
      out += '%';
      out += kHex[static_cast<unsigned char>(c) >> 4];
      out += kHex[c & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

std::string log_safe(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (control_character_at(text, i)) return quoted_for_log(text);
  return text;
}

bool path_taken(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

fs::path with_suffix(fs::path p, const std::string& suffix) {
  p += suffix;
  return p;
}

// Moves FILE to the first FILE.damaged-N that is free together with its -wal and -shm names. The journal
// files go first: a stale -wal left beside a fresh database would be replayed into it.
fs::path move_aside(const fs::path& file, std::error_code& ec) {
  fs::path aside;
  for (int n = 1;; ++n) {
    aside = with_suffix(file, ".damaged-" + std::to_string(n));
    if (!path_taken(aside) && !path_taken(with_suffix(aside, "-wal")) &&
        !path_taken(with_suffix(aside, "-shm")))
      break;
  }
  for (const char* suffix : {"-wal", "-shm", ""}) {
    const fs::path from = with_suffix(file, suffix);
    if (*suffix && !path_taken(from)) continue;
    fs::rename(from, with_suffix(aside, suffix), ec);
    if (ec) return {};
  }
  return aside;
}

// The store or one of its journals as a FIFO, device or socket, which SQLite would block on or read as a
// database. A folder in its place is SQLite's to refuse.
std::optional<fs::path> irregular_store_file(const fs::path& file) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const fs::path f = with_suffix(file, suffix);
    std::error_code ec;
    if (is_irregular_file(f) && !fs::is_directory(f, ec)) return f;
  }
  return std::nullopt;
}

}  // namespace

struct Prefs::Db {
  struct Failure {
    std::string reason;
    int code = SQLITE_OK;
    bool damaged = false;
  };
  // What a look at the file could read.
  struct Loaded {
    Cache cache;
    std::vector<std::string> bad_rows;  // one line each, the first kBadRowLines
    std::size_t more_bad_rows = 0;
  };

  sqlite3* conn = nullptr;
  sqlite3_stmt* put_stmt = nullptr;

  Db() = default;
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  ~Db() {
    sqlite3_finalize(put_stmt);
    sqlite3_close(conn);
  }

  // SQLite's words, then the system's where a system call failed: SQLite says "disk I/O error" alike for a
  // full disk, a read-only file and a folder where its journal goes. The words may carry the file's own text
  // (a trigger's message), so one with a control character in it is quoted.
  std::string error() const {
    const int extended = sqlite3_extended_errcode(conn), code = extended & 0xff;
    const int system = sqlite3_system_errno(conn);
    if (extended == SQLITE_READONLY_DIRECTORY) return "the folder cannot be written";
    std::string why = sqlite3_errmsg(conn);
    if (system != 0 &&
        (code == SQLITE_IOERR || code == SQLITE_CANTOPEN || code == SQLITE_FULL || code == SQLITE_READONLY))
      why += std::string(": ") + std::strerror(system);
    return log_safe(why);
  }
  bool exec(const char* sql) { return sqlite3_exec(conn, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  // Steps SQL to the end, handing each row to on_row; false when SQLite fails or on_row returns false.
  template <class OnRow>
  bool each_row(const char* sql, OnRow&& on_row) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(conn, sql, -1, &stmt, nullptr);
    bool rows_ok = true;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
      rc = sqlite3_step(stmt);
      if (rc == SQLITE_ROW && !on_row(stmt)) {
        rows_ok = false;
        break;
      }
    }
    sqlite3_finalize(stmt);
    return rows_ok && rc == SQLITE_DONE;
  }

  bool put(std::string_view key, const PrefValue& value) {
    // A null data pointer would bind SQL NULL, even for an empty key.
    sqlite3_bind_text(put_stmt, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                      SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
      sqlite3_bind_int(put_stmt, 2, *i);
    } else {
      const std::string& s = std::get<std::string>(value);
      sqlite3_bind_text(put_stmt, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(put_stmt);
    sqlite3_reset(put_stmt);
    return rc == SQLITE_DONE;
  }

  bool fail(Failure& failure) const {
    const int code = conn ? sqlite3_extended_errcode(conn) : SQLITE_NOMEM;
    failure = {conn ? error() : "out of memory", code, is_damage(code)};
    return false;
  }

  // Adds one row to the cache, or a line saying why it cannot be used: the key then reads as absent.
  static void take_row(sqlite3_stmt* s, const fs::path& file, Loaded& out) {
    // The types first: reading a column as another type converts it.
    const int key_type = sqlite3_column_type(s, 0), value_type = sqlite3_column_type(s, 1);
    // A text key as UTF-8 whatever the file's encoding; another kind's bytes only name it in the report.
    const char* key_bytes = key_type == SQLITE_TEXT ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0))
                                                    : static_cast<const char*>(sqlite3_column_blob(s, 0));
    std::string key = key_bytes ? std::string(key_bytes, sqlite3_column_bytes(s, 0)) : std::string();
    bool bad_row = key_type != SQLITE_TEXT;
    if (!bad_row && value_type == SQLITE_INTEGER) {
      const sqlite3_int64 i = sqlite3_column_int64(s, 1);
      bad_row = i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max();
      if (!bad_row) out.cache.emplace(std::move(key), static_cast<int>(i));
    } else if (!bad_row && value_type == SQLITE_TEXT) {
      out.cache.emplace(std::move(key), std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
                                                    sqlite3_column_bytes(s, 1)));
    } else {
      bad_row = true;
    }
    if (!bad_row) return;
    if (out.bad_rows.size() == kBadRowLines) {
      ++out.more_bad_rows;
      return;
    }
    std::string value = "null";
    if (value_type == SQLITE_BLOB) value = "a blob";
    if (value_type == SQLITE_INTEGER || value_type == SQLITE_FLOAT)
      value = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    if (value_type == SQLITE_TEXT)
      value = quoted_for_log(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
    out.bad_rows.push_back("Preference store " + file.string() + ": " +
                           (key_type == SQLITE_TEXT ? "key " : "a key that is not text, ") +
                           quoted_for_log(key) + ", holds " + value +
                           ", which is not an int or a string; it reads as absent");
  }

  // Checks FILE through a read-only connection and loads every row of our table. `immutable` reads the file
  // without locks or a log, for a folder where SQLite cannot create them.
  bool load(const fs::path& file, bool immutable, Loaded& out, Failure& failure) {
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    const std::string name = "file:" + uri_path(file) + (immutable ? "?immutable=1" : "");
    if (sqlite3_open_v2(name.c_str(), &conn, flags, nullptr) != SQLITE_OK) return fail(failure);
    std::string check;
    if (!each_row("PRAGMA quick_check", [&](sqlite3_stmt* s) {
          if (check.empty()) check = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
          return true;
        }))
      return fail(failure);
    if (check != "ok") {
      failure = {"integrity check: " + quoted_for_log(check), SQLITE_CORRUPT, true};
      return false;
    }
    bool has_table = false;
    if (!each_row("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs' COLLATE NOCASE",
                  [&](sqlite3_stmt*) {
                    has_table = true;
                    return true;
                  }))
      return fail(failure);
    return !has_table || each_row("SELECT key, value FROM prefs", [&](sqlite3_stmt* s) {
      take_row(s, file, out);
      return true;
    }) || fail(failure);
  }

  // The read-only look at an existing FILE. It must not let SQLite checkpoint or delete the log of a file
  // that is about to be moved aside.
  static bool look(const fs::path& file, Loaded& out, Failure& failure) {
    const fs::path wal = with_suffix(file, "-wal"), shm = with_suffix(file, "-shm");
    const bool had_wal = path_taken(wal), had_shm = path_taken(shm);
    bool ok = Db().load(file, false, out, failure);
    // The look may create an empty log and an index; the writer never uses an index.
    std::error_code ec;
    if (!had_wal) fs::remove(wal, ec);
    if (!had_shm) fs::remove(shm, ec);
    // A folder we may not write to keeps SQLite from making the index it reads through. Without a log the
    // file alone holds every value, so it can be read as it stands; a file another copy is busy with cannot.
    const int code = failure.code & 0xff;
    if (!ok && !failure.damaged && !had_wal && code != SQLITE_BUSY && code != SQLITE_LOCKED) {
      Loaded again;
      Failure ignored;
      if (Db().load(file, true, again, ignored)) out = std::move(again);
    }
    return ok;
  }

  // Opens FILE for writing after loading what it holds into LOADED; on failure returns null and says why,
  // and LOADED keeps what could be read.
  // A kill while a rollback journal was live (the first switch to WAL writes through one) leaves it hot, and
  // only a writer may roll it back: a short read-write connection reads the schema, which does.
  static bool roll_back_hot_journal(const fs::path& file) {
    Db db;
    return sqlite3_open_v2(file.c_str(), &db.conn, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) ==
               SQLITE_OK &&
           db.exec("SELECT count(*) FROM sqlite_schema");
  }

  static std::unique_ptr<Db> open(const fs::path& file, Loaded& loaded, Failure& failure) {
    if (path_taken(file) && !look(file, loaded, failure)) {
      if (failure.code != SQLITE_READONLY_ROLLBACK || !roll_back_hot_journal(file)) return nullptr;
      loaded = {};
      if (!look(file, loaded, failure)) return nullptr;
    }
    auto db = std::make_unique<Db>();
    // Exclusive locking before the first read: no -shm file, fewer syscalls per commit, and a second copy of
    // the game gets "database is locked" instead of a store that silently diverges. The upsert leaves any
    // column a later version adds alone.
    const std::string setup =
        "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS " +
        std::string(kTable);
    if (sqlite3_open_v2(file.c_str(), &db->conn,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      db->fail(failure);
      return nullptr;
    }
    // SQLite reads a file it may not write, and its first write then fails on a descriptor error that
    // names nothing.
    if (sqlite3_db_readonly(db->conn, "main") == 1) {
      const int why = ::access(file.c_str(), W_OK) == 0 ? EACCES : errno;
      failure = {std::string("the file cannot be written: ") + std::strerror(why), SQLITE_READONLY, false};
      return nullptr;
    }
    if (!db->exec(setup.c_str()) ||
        sqlite3_prepare_v3(db->conn,
                           "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &db->put_stmt, nullptr) != SQLITE_OK ||
        !db->exec("COMMIT")) {
      db->fail(failure);
      return nullptr;
    }
    return db;
  }
};

Prefs::Prefs(std::unique_ptr<Db> db, Cache cache, fs::path file, ErrorSink on_error)
    : db_(std::move(db)), cache_(std::move(cache)), file_(std::move(file)), on_error_(std::move(on_error)) {}

Prefs::~Prefs() {
  commit_pending();
}

std::unique_ptr<Prefs> Prefs::in_memory() {
  return std::unique_ptr<Prefs>(new Prefs(nullptr, {}, {}, nullptr));
}

std::unique_ptr<Prefs> Prefs::open(const fs::path& dir, ErrorSink on_error) {
  auto report = [&](const std::string& line) {
    if (on_error) on_error(line);
  };
  auto memory_only = [&](const std::string& line, Cache cache) {
    report(line + kMemoryOnly);
    return std::unique_ptr<Prefs>(new Prefs(nullptr, std::move(cache), {}, std::move(on_error)));
  };
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec)
    return memory_only(
        "Preference store folder " + dir.string() + " cannot be created (" + ec.message() + ")", {});

  const fs::path file = dir / kFileName;
  if (auto odd = irregular_store_file(file))
    return memory_only("Preference store " + odd->string() + " is not a regular file", {});
  Db::Loaded loaded;
  auto report_bad_rows = [&] {
    for (const std::string& line : loaded.bad_rows) report(line);
    if (loaded.more_bad_rows > 0)
      report("Preference store " + file.string() + ": " + std::to_string(loaded.more_bad_rows) +
             " more keys hold values that are not an int or a string; they read as absent");
  };
  Db::Failure failure;
  std::unique_ptr<Db> db = Db::open(file, loaded, failure);
  if (!db && !(failure.damaged && path_taken(file))) {
    report_bad_rows();
    return memory_only("Preference store " + file.string() + " cannot be opened (" + failure.reason + ")",
                       std::move(loaded.cache));
  }
  if (!db) {
    const std::string damaged = "Preference store " + file.string() + " is damaged (" + failure.reason + ")";
    const fs::path aside = move_aside(file, ec);
    if (ec) return memory_only(damaged + " and could not be moved aside (" + ec.message() + ")", {});
    const std::string moved = damaged + "; moved it to " + aside.string();
    loaded = {};
    db = Db::open(file, loaded, failure);
    if (!db)
      return memory_only(moved + ", but a new store could not be created (" + failure.reason + ")", {});
    report(moved + " and started with empty preferences");
  }
  report_bad_rows();
  return std::unique_ptr<Prefs>(new Prefs(std::move(db), std::move(loaded.cache), file, std::move(on_error)));
}

int Prefs::get_int(std::string_view key) const {
  auto it = cache_.find(key);
  const int* i = it == cache_.end() ? nullptr : std::get_if<int>(&it->second);
  return i ? *i : 0;
}

std::string Prefs::get_string(std::string_view key) const {
  auto it = cache_.find(key);
  const std::string* s = it == cache_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return s ? *s : std::string();
}

bool Prefs::has_key(std::string_view key) const {
  return find(key) != nullptr;
}

const PrefValue* Prefs::find(std::string_view key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? nullptr : &it->second;
}

void Prefs::set_int(std::string_view key, int value) {
  set(key, value);
}

void Prefs::set_string(std::string_view key, std::string_view value) {
  set(key, std::string(value));
}

void Prefs::set(std::string_view key, PrefValue value) {
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    it = cache_.emplace(std::string(key), std::move(value)).first;
  } else {
    it->second = std::move(value);
  }
  if (!db_) return;
  if (batch_depth_ > 0 || !unsaved_.empty()) {
    unsaved_.emplace(key);
    if (batch_depth_ == 0) write_unsaved();
  } else if (db_->put(key, it->second)) {
    failing_ = false;
    if (on_commit_) on_commit_();
  } else {
    unsaved_.emplace(key);
    report_write_failure(db_->error());
  }
}

void Prefs::commit_pending() {
  if (db_ && !unsaved_.empty()) write_unsaved();
  if (unsaved_.empty()) synced_batch_ = false;
}

// Commits every key not yet committed (a batch's, or whose earlier commit failed), from the cache, in one
// transaction; synced when a batch asked for it.
bool Prefs::write_unsaved() {
  // In WAL mode, FULL syncs the log at this commit only: one sync.
  const bool synced = synced_batch_ && db_->exec("PRAGMA synchronous=FULL");
  bool ok = db_->exec("BEGIN IMMEDIATE");
  for (auto key = unsaved_.begin(); ok && key != unsaved_.end(); ++key)
    ok = db_->put(*key, cache_.find(*key)->second);
  ok = ok && db_->exec("COMMIT");
  const std::string reason = ok ? std::string() : db_->error();
  if (!ok) db_->exec("ROLLBACK");
  if (synced) db_->exec("PRAGMA synchronous=NORMAL");
  if (!ok) {
    report_write_failure(reason);
    return false;
  }
  unsaved_.clear();
  synced_batch_ = false;
  failing_ = false;
  if (on_commit_) on_commit_();
  return true;
}

// One line per run of failures, so a full disk does not flood the log.
void Prefs::report_write_failure(std::string_view reason) {
  if (failing_) return;
  failing_ = true;
  if (on_error_)
    on_error_("Preference store " + file_.string() + " cannot be written (" + std::string(reason) +
              "); changes are kept in memory and retried with the next write");
}

void Prefs::save() {
  // An open batch stays whole: only what is committed is checkpointed.
  if (!db_ || (batch_depth_ == 0 && !unsaved_.empty() && !write_unsaved())) return;
  // With synchronous=NORMAL a checkpoint syncs the log first and the database after.
  if (sqlite3_wal_checkpoint_v2(db_->conn, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) == SQLITE_OK) {
    failing_ = false;
    if (on_commit_) on_commit_();
  } else {
    report_write_failure(db_->error());
  }
}

std::vector<std::pair<std::string, PrefValue>> Prefs::snapshot() const {
  std::vector<std::pair<std::string, PrefValue>> all(cache_.begin(), cache_.end());
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return all;
}

}  // namespace ps
