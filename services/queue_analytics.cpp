/*
 * Turns logged event names into stamped records that go to an append-only queue file, a bounded
 * window in memory, a count per name and the listeners. Opening the queue first mends its end, so
 * that new records start on a fresh line. A file error closes the queue, and later events then
 * skip the write but still reach memory and listeners. The reader parses the same lines back and
 * takes the line end as the mark of a whole record.
 */
#include "services/queue_analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>

#include "engine/file_text.h"

namespace ps {

namespace {

// Records are a few dozen bytes: an unterminated tail longer than this was never one record.
constexpr off_t kLongestRecord = 64 << 10;

// The first free "<file>.damaged-N".
std::string aside_name(const std::string& file) {
  for (int n = 1;; ++n) {
    std::string name = file + ".damaged-" + std::to_string(n);
    std::error_code ec;
    if (!std::filesystem::exists(name, ec) && !ec) return name;
  }
}

}  // namespace

QueueAnalytics::QueueAnalytics(std::string path, std::string session, Clock clock, Log& log)
    : path_(std::move(path)), session_(std::move(session)), clock_(std::move(clock)), log_(log) {
  // With an empty path the file is never opened, and log_event sees that through is_open.
  if (!path_.empty()) open_queue();
}

void QueueAnalytics::open_queue() {
  std::error_code ec;
  auto parent = std::filesystem::path(path_).parent_path();
  // A failed creation is not reported here: the open that follows fails too and gives the reason.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (std::string why = file_.open(path_, true); !why.empty()) return fail(why);
  const AppendFile::TornTail tail = file_.cut_torn_tail(kLongestRecord);
  if (!tail.error.empty()) return fail(tail.error);
  // No line end within the last kLongestRecord bytes means the tail cannot be cut back to a whole
  // record, so the whole file is set aside instead.
  if (tail.no_line_end) return move_aside();
  if (tail.dropped == 0) return;
  log_.error("analytics queue " + path_ + ": dropped " + std::to_string(tail.dropped) +
             " bytes after the last whole record");
}

// Whatever the file holds is kept for a person to look at; the game carries on with a new queue.
void QueueAnalytics::move_aside() {
  // Closed before the rename, since an open descriptor would follow the file to its new name and
  // later records would land in the copy set aside.
  file_.close();
  const std::string aside = aside_name(path_);
  std::error_code ec;
  std::filesystem::rename(path_, aside, ec);
  if (ec) return fail("its end is not a record and it cannot be moved aside: " + ec.message());
  log_.error("analytics queue " + path_ + ": its end is not a record (no line end in the last " +
             std::to_string(kLongestRecord >> 10) + " KiB); kept as " + aside + ", a new queue is started");
  if (std::string why = file_.open(path_, true); !why.empty()) fail(why);
}

void QueueAnalytics::log_event(std::string_view name) {
  // Without a clock the event is stamped 0.
  AnalyticsEvent e{std::string(name), clock_ ? clock_() : 0.0, session_, collecting_};
  // Written before the listeners run, so a listener that brings the game down does not cost the
  // record.
  if (collecting_ && file_.is_open()) write_record(e);
  ++counts_[e.name];
  ++total_;
  // Dropping the oldest before adding keeps the window at 128 at most.
  if (recent_.size() == kRecentEvents) recent_.pop_front();
  recent_.push_back(std::move(e));
  // The event was moved into the window, so listeners get the stored one; e is no longer usable
  // here.
  listeners_.emit(recent_.back());
}

void QueueAnalytics::write_record(const AnalyticsEvent& e) {
  // Indent -1 puts the object on one line, and JSON escapes a line break inside a name, so one
  // record is always one line. The replace handler substitutes invalid UTF-8, where the default
  // would throw out of log_event.
  std::string line = nlohmann::json{{"name", e.name}, {"time", e.time}, {"session", e.session}}.dump(
                         -1, ' ', false, nlohmann::json::error_handler_t::replace) +
                     "\n";
  if (std::string why = file_.append(line); !why.empty()) fail(why);
}

// Closing the file is what stops further writes; failed_ only keeps a second failure from being
// logged.
void QueueAnalytics::fail(const std::string& what) {
  file_.close();
  if (failed_) return;
  failed_ = true;
  log_.error("analytics queue " + path_ + ": " + what + "; events are kept in memory only");
}

std::size_t QueueAnalytics::count(std::string_view name) const {
  // find, unlike operator[], adds no entry for a name that was never logged.
  auto it = counts_.find(std::string(name));
  return it == counts_.end() ? 0 : it->second;
}

std::vector<AnalyticsEvent> read_analytics_queue(const std::string& path) {
  const FileText file = read_whole_file(path);
  if (!file.ok()) throw std::runtime_error(path + ": cannot open");
  const std::string& text = file.text;
  std::vector<AnalyticsEvent> out;
  std::size_t pos = 0;
  for (int line_no = 1; pos < text.size(); ++line_no) {
    std::size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) break;  // torn last record
    std::string_view line(text.data() + pos, nl - pos);
    pos = nl + 1;
    // With exceptions off, bad JSON comes back as a discarded value, which fails the is_object
    // test below; a blank line is refused the same way.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || !j.contains("time") ||
        !j["time"].is_number() || !j.contains("session") || !j["session"].is_string())
      throw std::runtime_error(path + ":" + std::to_string(line_no) + ": not an analytics record");
    // collected keeps its default of true, which is right because only collected events are
    // written.
    out.push_back({j["name"].get<std::string>(), j["time"].get<double>(), j["session"].get<std::string>()});
  }
  return out;
}

double analytics_wall_clock() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string new_analytics_session() {
  std::random_device rd;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 8; ++i) {
    // Eight draws of four digits give 32 characters. Only the low 16 bits of a draw are used,
    // lowest digit first: 0x1234 adds "4321".
    unsigned v = rd();
    for (int k = 0; k < 4; ++k) id += kHex[(v >> (k * 4)) & 0xF];
  }
  return id;
}

}  // namespace ps
