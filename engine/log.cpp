#include "engine/log.h"

namespace ps {

void Log::write(LogLevel level, std::string text) {
  LogLine line{level, clock_ ? clock_() : 0.0, std::move(text)};
  ++counts_[line.text];
  if (level == LogLevel::Error) ++errors_;
  for (auto& l : listeners_) l(line);
  recent_.push_back(std::move(line));
  if (recent_.size() > kRecentLines) recent_.pop_front();
}

std::size_t Log::count(std::string_view text) const {
  auto it = counts_.find(std::string(text));
  return it == counts_.end() ? 0 : it->second;
}

void Log::clear() {
  recent_.clear();
  counts_.clear();
  errors_ = 0;
}

}  // namespace ps
