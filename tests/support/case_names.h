// Readable names for parameterised test cases, so a failing case reads as what it tried, not as an index.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ps::test {

// `text` as a test name: letters and digits kept, every other run of characters one '_', at most 72 long.
inline std::string case_name(std::string_view text) {
  std::string name;
  for (char c : text) {
    if (name.size() == 72) break;
    if (std::isalnum(static_cast<unsigned char>(c)))
      name += c;
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "empty" : name;
}

// An error "file:line: what" without its location, which every case of a table shares.
inline std::string_view without_location(std::string_view error) {
  const auto end = error.find(": ");
  return end == std::string_view::npos ? error : error.substr(end + 2);
}

// Names each case by its `case_label(param)` where the suite gives one (found next to the parameter type),
// else by what its PrintTo shows, the text a failure prints as the parameter. Cases whose labels read the
// same once cut to a name get "_2", "_3"... in table order.
struct CaseNames {
  template <class Param>
  std::string operator()(const testing::TestParamInfo<Param>& info) const {
    std::string name;
    if constexpr (requires { case_label(info.param); })
      name = case_name(case_label(info.param));
    else
      name = case_name(testing::PrintToString(info.param));
    // gtest asks again for every test of the suite, each time from a new generator: the cases sharing a
    // name are kept per parameter type, by index.
    static std::map<std::string, std::vector<std::size_t>> holders;
    auto& indices = holders[name];
    auto at = std::find(indices.begin(), indices.end(), info.index);
    if (at == indices.end()) at = indices.insert(indices.end(), info.index);
    const auto nth = at - indices.begin();
    return nth == 0 ? name : name + "_" + std::to_string(nth + 1);
  }
};

}  // namespace ps::test
