/*
 * Reads a JSON settings file into a sorted map from dotted key to text, kind and line. load reads
 * the file and from_text parses it, then add_members recurses through nested objects and stores
 * each leaf. Lookups work on that map, and number parses the stored text again on each call. The
 * kept line lets later errors point back into the file, while set replaces an entry with a string
 * that has no line.
 */
#include "engine/settings.h"

#include <charconv>
#include <cmath>

#include "engine/file_text.h"
#include "engine/json.h"

namespace ps {

namespace {

// std::to_chars writes the shortest text that reads back as the same double, whatever the locale:
// 3.0 gives "3" and 0.1 gives "0.1". It adds no terminator, so r.ptr marks the end.
std::string number_text(double v) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, r.ptr);
}

// A single name may contain dots itself, so "ads.app_id" passes, while "", ".x", "x." and "a..b"
// would leave an empty part.
bool valid_key(std::string_view key) {
  return !key.empty() && key.front() != '.' && key.back() != '.' && key.find("..") == std::string_view::npos;
}

}  // namespace

Settings Settings::load(const std::filesystem::path& file) {
  const FileText t = read_whole_file(file, kMaxFileBytes);
  if (!t.ok()) {
    const char* what = t.failure == FileText::Failure::Open ? "cannot open" : "cannot read";
    throw SettingsError(file.string() + ": " + what + " settings file: " + t.reason);
  }
  return from_text(t.text, file.string());
}

Settings Settings::from_text(std::string_view text, std::string source) {
  Settings s;
  // Set before parsing, since fail puts source_ in its message.
  s.source_ = std::move(source);
  json::Value root;
  try {
    root = json::parse(text);
  } catch (const json::ParseError& e) {
    s.fail(e.line, e.reason + " at column " + std::to_string(e.column));
  }
  if (!root.is_object()) s.fail(root.line(), "settings must be a JSON object, found " + root.type_name());
  s.add_members(root, "");
  return s;
}

void Settings::add_members(const json::Value& object, const std::string& prefix) {
  for (const auto& [name, value] : object.members()) {
    const std::string key = prefix + name;
    if (!valid_key(name)) fail(value.line(), "bad setting name " + json::quote(key) + " (empty part)");
    if (value.is_object()) {
      add_members(value, key + ".");
      continue;
    }
    Entry e;
    e.line = value.line();
    switch (value.type()) {
      case json::Type::String:
        e.text = value.as_string();
        e.kind = Kind::String;
        break;
      case json::Type::Number:
        e.text = number_text(value.as_number());
        e.kind = Kind::Number;
        break;
      case json::Type::Bool:
        e.text = value.as_bool() ? "true" : "false";
        e.kind = Kind::Bool;
        break;
      default:
        fail(value.line(), "setting " + json::quote(key) + " is " + value.type_name() +
                               "; settings are strings, numbers or bools");
    }
    // Two spellings can meet in one key: {"a": {"b": 1}, "a.b": 2} gives "a.b" twice. emplace
    // keeps the first entry, whose line the error quotes.
    const auto [it, added] = entries_.emplace(key, std::move(e));
    if (!added) {
      fail(value.line(),
           "setting " + json::quote(key) + " already set at line " + std::to_string(it->second.line));
    }
  }
}

void Settings::fail(int line, const std::string& problem) const {
  throw SettingsError(source_ + ":" + std::to_string(line) + ": " + problem);
}

const Settings::Entry& Settings::entry(std::string_view key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) throw SettingsError(source_ + ": missing setting " + json::quote(key));
  return it->second;
}

std::optional<std::string> Settings::get(std::string_view key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second.text;
}

// The reference points into the map, so a later set of the same key changes the text behind it.
const std::string& Settings::require(std::string_view key) const {
  return entry(key).text;
}

double Settings::number(std::string_view key, double fallback) const {
  if (!has(key)) return fallback;
  const Entry& e = entry(key);
  double v = 0;
  const char* end = e.text.data() + e.text.size();
  const auto r = std::from_chars(e.text.data(), end, v);
  // A string such as "2.5" counts as a number, which lets values from set work here. The whole
  // text must parse, so "2.5s" fails, and isfinite rejects "inf" and "nan", which from_chars
  // accepts.
  if (e.kind == Kind::Bool || r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) {
    throw SettingsError(where(key) + ": setting " + json::quote(key) +
                        " is not a number: " + json::quote(e.text));
  }
  return v;
}

std::optional<Settings::Kind> Settings::kind(std::string_view key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second.kind;
}

std::string Settings::where(std::string_view key) const {
  // Throws for an absent key, so call this only for one that exists.
  const Entry& e = entry(key);
  return e.line == 0 ? source_ + " (set at run time)" : source_ + ":" + std::to_string(e.line);
}

void Settings::set(std::string key, std::string value) {
  entries_.insert_or_assign(std::move(key), Entry{std::move(value), Kind::String, 0});
}

std::vector<std::string> Settings::keys() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& [key, entry] : entries_) out.push_back(key);
  return out;
}

}  // namespace ps
