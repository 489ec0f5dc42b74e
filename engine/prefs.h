// The preference store: int and string values by key, read from memory, every write (or batch of writes)
// committed to SQLite at once.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace ps {

using PrefValue = std::variant<int, std::string>;

// Used from the main thread only. Errors never throw: they go to on_error as one line each, and play goes on
// from the cached values. on_error must outlive the store.
class Prefs {
 public:
  using ErrorSink = std::function<void(const std::string&)>;

  // Opens or creates DIR/prefs.db. A file SQLite finds corrupt or not a database is moved aside to
  // prefs.db.damaged-N (with its -wal and -shm), reported in one line, and the store starts empty. Any other
  // failure (permissions, a read-only folder, no file descriptors, another running copy holding it) leaves
  // the file untouched, is reported in one line, and the store runs in memory only from whatever could be
  // read. Tables, indexes, views and columns other than our own are left alone. A row holding neither an int
  // nor a string reads as absent, with one line naming its key.
  static std::unique_ptr<Prefs> open(const std::filesystem::path& dir, ErrorSink on_error);
  static std::unique_ptr<Prefs> in_memory();

  int get_int(std::string_view key) const;             // absent or a string value reads 0
  std::string get_string(std::string_view key) const;  // absent or an int value reads ""
  bool has_key(std::string_view key) const;
  const PrefValue* find(std::string_view key) const;  // null when absent
  // One key holds one type; writing the other type replaces the value. Committed before returning (or with
  // its batch); a failed commit is reported once, the cache keeps the new value and the write is retried with
  // the next commit and when the store closes.
  void set_int(std::string_view key, int value);
  void set_string(std::string_view key, std::string_view value);
  // Makes every write so far durable (fsync): afterwards the database file alone holds every value.
  void save();
  // Called after each commit that reached the file (a write, a closed batch, a save): where the platform
  // keeps the file somewhere else as well (a browser's storage), that is the moment to copy it there.
  void set_commit_listener(std::function<void()> listener) { on_commit_ = std::move(listener); }

  // How a commit reaches the disk: Normal is safe from a kill (the kernel has it) but a power cut may drop
  // it; Synced is on the disk before the call returns (one sync of the log), for what the game shows the
  // player as done: a win's reward, a purchase.
  enum class Commit { Normal, Synced };

  // Writes made while a batch is open are read back at once but committed together, in one transaction, when
  // the outermost batch closes; a kill before that leaves none of them. One Synced batch makes the whole
  // commit synced.
  class Batch {
   public:
    explicit Batch(Prefs& prefs, Commit commit = Commit::Normal) : prefs_(prefs) {
      ++prefs_.batch_depth_;
      prefs_.synced_batch_ = prefs_.synced_batch_ || commit == Commit::Synced;
    }
    ~Batch() {
      if (--prefs_.batch_depth_ == 0) prefs_.commit_pending();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Prefs& prefs_;
  };

  std::vector<std::pair<std::string, PrefValue>> snapshot() const;  // sorted by key
  const std::filesystem::path& file() const { return file_; }       // empty when in memory only

  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;
  ~Prefs();

 private:
  struct Db;
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using Cache = std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>>;

  Prefs(std::unique_ptr<Db> db, Cache cache, std::filesystem::path file, ErrorSink on_error);
  void set(std::string_view key, PrefValue value);
  void commit_pending();
  bool write_unsaved();
  void report_write_failure(std::string_view what);

  std::unique_ptr<Db> db_;
  Cache cache_;
  std::filesystem::path file_;
  ErrorSink on_error_;
  std::function<void()> on_commit_;
  std::set<std::string, std::less<>> unsaved_;  // keys written to the cache and not yet committed
  int batch_depth_ = 0;
  bool synced_batch_ = false;  // the open batch, or its failed commit, asked for a synced commit
  bool failing_ = false;       // a failure has been reported and not yet recovered from
};

}  // namespace ps
