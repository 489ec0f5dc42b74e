// The game log: info and error lines stamped with game time, counted by text, fanned out to listeners.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ps {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  double game_time = 0;
  std::string text;
};

class Log {
 public:
  using Listener = std::function<void(const LogLine&)>;

  void info(std::string text) { write(LogLevel::Info, std::move(text)); }
  void error(std::string text) { write(LogLevel::Error, std::move(text)); }
  void write(LogLevel level, std::string text);

  // Where the stamp comes from; unset reads 0.
  void set_clock(std::function<double()> game_time) { clock_ = std::move(game_time); }
  void add_listener(Listener l) { listeners_.push_back(std::move(l)); }

  // The most recent lines (a bounded window, so a long soak does not grow without end).
  const std::deque<LogLine>& recent() const { return recent_; }
  // How many lines with exactly this text were ever written.
  std::size_t count(std::string_view text) const;
  std::size_t error_count() const { return errors_; }
  void clear();

  static constexpr std::size_t kRecentLines = 20000;

 private:
  std::function<double()> clock_;
  std::vector<Listener> listeners_;
  std::deque<LogLine> recent_;
  std::unordered_map<std::string, std::size_t> counts_;
  std::size_t errors_ = 0;
};

}  // namespace ps
