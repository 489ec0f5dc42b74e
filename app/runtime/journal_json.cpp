#include "app/runtime/journal_json.h"

#include <cstdio>

#include "app/runtime/runtime.h"

namespace ps {

namespace {

std::string seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6f", s);
  return buf;
}

}  // namespace

std::string journal_json(const JournalEntry& e) {
  std::string s = "{\"kind\":\"" + e.kind + "\",\"frame\":" + std::to_string(e.frame) +
                  ",\"game_time\":" + seconds(e.game_time) + ",\"real_time\":" + seconds(e.real_time);
  for (auto& [key, value] : e.fields) s += ",\"" + key + "\":" + value;
  return s + "}";
}

}  // namespace ps
