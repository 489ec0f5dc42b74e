/*
 * Joins one journal entry into a JSON object by plain concatenation: the kind and keys go in
 * unescaped, so they must need no escaping.
 */
#include "app/runtime/journal_json.h"

#include "app/runtime/number_text.h"
#include "app/runtime/runtime.h"

namespace ps {

std::string journal_json(const JournalEntry& e) {
  std::string s = "{\"kind\":\"" + e.kind + "\",\"frame\":" + std::to_string(e.frame) +
                  ",\"game_time\":" + fixed_number(e.game_time, 6) +
                  ",\"real_time\":" + fixed_number(e.real_time, 6);
  for (auto& [key, value] : e.fields) s += ",\"" + key + "\":" + value;
  return s + "}";
}

}  // namespace ps
