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

// Offset just past the last newline, so a record torn by a crash can be cut off before appending.
off_t end_of_last_record(int fd) {
  off_t end = lseek(fd, 0, SEEK_END);
  char buf[4096];
  while (end > 0) {
    off_t start = std::max<off_t>(0, end - static_cast<off_t>(sizeof buf));
    ssize_t n = pread(fd, buf, static_cast<size_t>(end - start), start);
    if (n <= 0) return -1;
    for (ssize_t i = n - 1; i >= 0; --i) {
      if (buf[i] == '\n') return start + i + 1;
    }
    end = start;
  }
  return 0;
}

}  // namespace

QueueAnalytics::QueueAnalytics(std::string path, std::string session, Clock clock, Log& log)
    : path_(std::move(path)), session_(std::move(session)), clock_(std::move(clock)), log_(log) {
  if (!path_.empty()) open_queue();
}

QueueAnalytics::~QueueAnalytics() {
  if (fd_ >= 0) close(fd_);
}

void QueueAnalytics::open_queue() {
  std::error_code ec;
  auto parent = std::filesystem::path(path_).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  fd_ = open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) return fail(std::strerror(errno));
  off_t size = lseek(fd_, 0, SEEK_END);
  off_t keep = end_of_last_record(fd_);
  if (keep < 0 || (keep < size && ftruncate(fd_, keep) != 0)) return fail(std::strerror(errno));
  if (keep < size) log_.error("analytics queue " + path_ + ": dropped a record cut short by a crash");
}

void QueueAnalytics::log_event(std::string_view name) {
  AnalyticsEvent e{std::string(name), clock_ ? clock_() : 0.0, session_};
  if (fd_ >= 0) write_record(e);
  ++counts_[e.name];
  ++total_;
  if (recent_.size() == kRecentEvents) recent_.pop_front();
  recent_.push_back(std::move(e));
  for (auto& l : listeners_) l(recent_.back());
}

// One write per record: with O_APPEND the whole line lands at the end in one piece, and once write
// returns the line is the kernel's, so a crash of the game cannot lose it.
void QueueAnalytics::write_record(const AnalyticsEvent& e) {
  std::string line = nlohmann::json{{"name", e.name}, {"time", e.time}, {"session", e.session}}.dump(
                         -1, ' ', false, nlohmann::json::error_handler_t::replace) +
                     "\n";
  std::size_t done = 0;
  while (done < line.size()) {
    ssize_t n = write(fd_, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(std::strerror(errno));
    done += static_cast<std::size_t>(n);
  }
}

void QueueAnalytics::fail(const std::string& what) {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (failed_) return;
  failed_ = true;
  log_.error("analytics queue " + path_ + ": " + what + "; events are kept in memory only");
}

std::size_t QueueAnalytics::count(std::string_view name) const {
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
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || !j.contains("time") ||
        !j["time"].is_number() || !j.contains("session") || !j["session"].is_string())
      throw std::runtime_error(path + ":" + std::to_string(line_no) + ": not an analytics record");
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
    unsigned v = rd();
    for (int k = 0; k < 4; ++k) id += kHex[(v >> (k * 4)) & 0xF];
  }
  return id;
}

}  // namespace ps
