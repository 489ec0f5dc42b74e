// Analytics into a durable local queue file, one JSON line per event, that survives a crash of the game.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/log.h"
#include "engine/log_file.h"
#include "engine/signal.h"
#include "services/analytics.h"

namespace ps {

struct AnalyticsEvent {
  std::string name;
  double time = 0;  // seconds since the Unix epoch
  std::string session;
  bool collected = true;  // false: logged while collection was off, so never queued
  bool operator==(const AnalyticsEvent&) const = default;
};

// Each record is written through to the OS at once; the latest events and a count per name stay in memory.
// With collection off an event goes to no file and is never sent: it is kept only in this session's
// memory (marked not collected), so the game's own checks of what it logged still see it.
class QueueAnalytics : public Analytics {
 public:
  using Listener = std::function<void(const AnalyticsEvent&)>;
  using Clock = std::function<double()>;

  // An empty path keeps the events in memory only. A queue that cannot be opened or written is one
  // error line in the log; events still reach memory and listeners.
  QueueAnalytics(std::string path, std::string session, Clock clock, Log& log);
  QueueAnalytics(const QueueAnalytics&) = delete;
  QueueAnalytics& operator=(const QueueAnalytics&) = delete;

  void log_event(std::string_view name) override;
  void set_collection_enabled(bool enabled) override { collecting_ = enabled; }
  bool collecting() const { return collecting_; }

  // The most recent events (a bounded window, so a long session does not grow without end).
  const std::deque<AnalyticsEvent>& recent() const { return recent_; }
  std::size_t total() const { return total_; }
  // The queue file; empty when events stay in memory.
  const std::string& path() const { return path_; }
  // How many events of this name were ever logged.
  std::size_t count(std::string_view name) const;

  static constexpr std::size_t kRecentEvents = 128;
  Connection add_listener(Listener l) { return listeners_.connect(std::move(l)); }

 private:
  void open_queue();
  void move_aside();
  void write_record(const AnalyticsEvent& e);
  void fail(const std::string& what);

  std::string path_;
  std::string session_;
  Clock clock_;
  Log& log_;
  AppendFile file_;
  bool failed_ = false;
  bool collecting_ = true;
  std::deque<AnalyticsEvent> recent_;
  std::unordered_map<std::string, std::size_t> counts_;
  std::size_t total_ = 0;
  Signal<AnalyticsEvent> listeners_;
};

// Reads a queue file back, for the uploader and tests. A torn last line (the game died mid-write) is
// skipped; any other malformed line throws std::runtime_error naming the file and line.
std::vector<AnalyticsEvent> read_analytics_queue(const std::string& path);

// The clock and session id a real run stamps events with.
double analytics_wall_clock();
std::string new_analytics_session();

}  // namespace ps
