// The game log: info and error lines stamped with game time, counted by text, fanned out to listeners.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/signal.h"

namespace ps {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  double game_time = 0;
  std::string text;
};

// How a line reads in the log file and on the console, without the newline: "[12.345] error: text".
std::string log_line_text(const LogLine& line);

class Log {
 public:
  using Listener = std::function<void(const LogLine&)>;

  Log() = default;
  // The count index points into the log's own texts.
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;
  Log(Log&&) = default;
  Log& operator=(Log&&) = default;

  void info(std::string text) { write(LogLevel::Info, std::move(text)); }
  void error(std::string text) { write(LogLevel::Error, std::move(text)); }
  void write(LogLevel level, std::string text);

  // Where the stamp comes from; unset reads 0.
  void set_clock(std::function<double()> game_time) { clock_ = std::move(game_time); }
  // Hears every line while the connection is kept.
  Connection add_listener(Listener l) { return listeners_.connect(std::move(l)); }

  // The most recent lines (a bounded window, so a long run does not grow without end).
  const std::deque<LogLine>& recent() const { return recent_; }
  // How many lines with exactly this text were written. Counts are kept for the kCountedTexts texts
  // written most recently: a text that kCountedTexts other texts have followed since its last line is
  // forgotten and counts from 0 again.
  std::size_t count(std::string_view text) const;
  std::size_t counted_texts() const { return counts_.size(); }
  std::size_t error_count() const { return errors_; }
  void clear();

  static constexpr std::size_t kRecentLines = 1000;
  static constexpr std::size_t kCountedTexts = 256;

 private:
  struct Counted {
    std::string text;
    std::size_t count = 0;
  };

  std::function<double()> clock_;
  Signal<LogLine> listeners_;
  std::deque<LogLine> recent_;
  // Least recently written first; the index's keys view the texts held here.
  std::list<Counted> by_age_;
  std::unordered_map<std::string_view, std::list<Counted>::iterator> counts_;
  std::size_t errors_ = 0;
};

}  // namespace ps
