// Deployment settings (ad ids, store addresses, ...) read from a JSON file into flat dotted keys.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ps::json {
class Value;
}

namespace ps {

// A bad, missing or unreadable setting; what() is "<file>:<line>: <problem>" when a line is known.
struct SettingsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Nested objects flatten to dotted keys: {"ads": {"primary": {"app_id": "x"}}} is "ads.primary.app_id".
// Values are strings, numbers or bools, kept as text; arrays and null are errors.
class Settings {
 public:
  enum class Kind { String, Number, Bool };

  // The largest settings file read; ours are a few hundred bytes.
  static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

  Settings() = default;
  static Settings load(const std::filesystem::path& file);
  // As load, from text already in memory; source names it in errors.
  static Settings from_text(std::string_view text, std::string source);

  std::optional<std::string> get(std::string_view key) const;
  // Throws SettingsError naming the file and the key when it is absent.
  const std::string& require(std::string_view key) const;
  // fallback when absent; throws SettingsError (with the line) when present but not a number.
  double number(std::string_view key, double fallback) const;
  bool has(std::string_view key) const { return entries_.find(key) != entries_.end(); }
  std::optional<Kind> kind(std::string_view key) const;
  // "<file>:<line>" of a key read from the file, or "<file> (set at run time)"; for callers' own errors.
  std::string where(std::string_view key) const;
  // Overrides (or adds) a value as a string, e.g. from a script.
  void set(std::string key, std::string value);
  // Every key, sorted.
  std::vector<std::string> keys() const;
  const std::string& source() const { return source_; }

 private:
  struct Entry {
    std::string text;
    Kind kind = Kind::String;
    int line = 0;  // 0: set at run time
  };

  void add_members(const json::Value& object, const std::string& prefix);
  [[noreturn]] void fail(int line, const std::string& problem) const;
  const Entry& entry(std::string_view key) const;

  std::string source_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace ps
