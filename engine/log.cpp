/*
 * Formats log lines and records them: a write stamps the line, updates its text's count, tells the
 * listeners, then moves it into a bounded window.
 */
#include "engine/log.h"

#include <charconv>

namespace ps {

std::string log_line_text(const LogLine& line) {
  // to_chars, not printf: the same bytes under any process locale.
  char stamp[32];
  const auto end =
      std::to_chars(stamp, stamp + sizeof stamp, line.game_time, std::chars_format::fixed, 3).ptr;
  std::string out;
  // The 10 covers "[", "] " and "error: ", 1 + 2 + 7 characters.
  out.reserve(static_cast<std::size_t>(end - stamp) + line.text.size() + 10);
  out += '[';
  out.append(stamp, end);
  out += "] ";
  if (line.level == LogLevel::Error) out += "error: ";
  out += line.text;
  return out;
}

void Log::write(LogLevel level, std::string text) {
  LogLine line{level, clock_ ? clock_() : 0.0, std::move(text)};
  if (auto it = counts_.find(line.text); it != counts_.end()) {
    ++it->second->count;
    // Splicing relinks the node without copying it, so the index's iterator and key stay valid.
    by_age_.splice(by_age_.end(), by_age_, it->second);
  } else {
    if (counts_.size() == kCountedTexts) {
      // The index entry goes first, as its key views the text that pop_front frees.
      counts_.erase(by_age_.front().text);
      by_age_.pop_front();
    }
    by_age_.push_back({line.text, 1});
    // The key must view the list's copy, since line.text is moved away below.
    counts_.emplace(by_age_.back().text, std::prev(by_age_.end()));
  }
  if (level == LogLevel::Error) ++errors_;
  listeners_.emit(line);
  recent_.push_back(std::move(line));
  if (recent_.size() > kRecentLines) recent_.pop_front();
}

std::size_t Log::count(std::string_view text) const {
  auto it = counts_.find(text);
  return it == counts_.end() ? 0 : it->second->count;
}

void Log::clear() {
  recent_.clear();
  counts_.clear();
  by_age_.clear();
  errors_ = 0;
}

}  // namespace ps
