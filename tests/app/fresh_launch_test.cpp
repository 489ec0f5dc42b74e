// What the registration list installs: every folder's class-wide resets, and the live ad manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ads/all_ads_functions.h"
#include "app/runtime/runtime.h"
#include "engine/statics.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = PS_SOURCE_DIR;

std::string read_text(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The folders whose registrations the runtime calls, and the shared contracts they install resets for.
std::vector<std::string> game_folders() {
  std::vector<std::string> folders{"game"};
  const std::string list = read_text(kRoot / "app/runtime/game_types.cpp");
  const std::regex include(R"re(#include "(\w+)/\w+_types\.h")re");
  for (std::sregex_iterator m(list.begin(), list.end(), include), end; m != end; ++m) {
    if ((*m)[1] != "engine") folders.push_back((*m)[1]);
  }
  return folders;
}

struct Source {
  std::string path, text;
};

std::vector<Source> game_sources() {
  std::vector<Source> out;
  for (const auto& folder : game_folders()) {
    for (const auto& e : fs::recursive_directory_iterator(kRoot / folder)) {
      const auto ext = e.path().extension();
      if (ext == ".h" || ext == ".cpp") out.push_back({e.path().string(), read_text(e.path())});
    }
  }
  return out;
}

// Text from the brace at `open` to its match.
std::string braced(const std::string& text, size_t open) {
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    if (text[i] == '{') ++depth;
    if (text[i] == '}' && --depth == 0) return text.substr(open, i - open + 1);
  }
  return text.substr(open);
}

struct Field {
  std::string owner, name, start;  // start: the initializer's text, empty when default-constructed
  const Source* src;
  int line;
};

// Every static data member declared in a class of the game folders' headers, named with its class.
std::vector<Field> class_wide_fields(const std::vector<Source>& sources) {
  const std::regex field(
      R"re(^\s*static\s+(?:inline\s+)?(?!constexpr\b|const\b)[\w:<>, *&]+?[\s*&](\w+)\s*(?:\[[^\]]*\]\s*)*(?:=\s*([^;]*?)\s*;|;|\{))re");
  const std::regex owner(R"re(^\s*(?:class|struct)\s+(\w+)[^;]*$)re");
  std::vector<Field> out;
  for (const auto& src : sources) {
    if (fs::path(src.path).extension() != ".h") continue;
    std::istringstream lines(src.text);
    std::string line, cls;
    for (int n = 1; std::getline(lines, line); ++n) {
      std::smatch m;
      if (std::regex_search(line, m, owner)) cls = m[1];
      if (std::regex_search(line, m, field)) out.push_back({cls, m[1], m[2], &src, n});
    }
  }
  return out;
}

struct Body {
  std::string owner, text;
};

// The bodies of the functions installed with register_static_reset and of the qualified functions they call.
std::vector<Body> reset_bodies(const std::vector<Source>& sources) {
  std::vector<std::string> todo;
  const std::regex installed(R"re(register_static_reset\(&([\w:]+)\))re");
  for (const auto& src : sources) {
    for (std::sregex_iterator m(src.text.begin(), src.text.end(), installed), end; m != end; ++m)
      todo.push_back((*m)[1]);
  }
  const std::regex call(R"re(\b(\w+::\w+)\s*\(\s*\))re");
  std::set<std::string> seen;
  std::vector<Body> out;
  while (!todo.empty()) {
    const std::string name = todo.back();
    todo.pop_back();
    if (!seen.insert(name).second) continue;
    const auto colon = name.rfind("::");
    const std::string scope = colon == std::string::npos ? "" : name.substr(0, colon);
    const std::string fn = colon == std::string::npos ? name : name.substr(colon + 2);
    const std::string qualifier = scope.empty() ? "" : "(?:\\b" + scope + "::)?";
    const std::regex def(qualifier + "\\b" + fn + R"re(\s*\(\s*\)\s*(?:const\s*)?\{)re");
    const std::regex opens_scope("\\b(?:class|struct|namespace)\\s+" + scope + "\\b[^;{]*\\{");
    for (const auto& src : sources) {
      if (!scope.empty() && !std::regex_search(src.text, opens_scope) &&
          src.text.find(name + "(") == std::string::npos)
        continue;
      for (std::sregex_iterator m(src.text.begin(), src.text.end(), def), end; m != end; ++m) {
        Body b{scope, braced(src.text, m->position() + m->length() - 1)};
        for (std::sregex_iterator c(b.text.begin(), b.text.end(), call); c != end; ++c)
          todo.push_back((*c)[1]);
        out.push_back(std::move(b));
      }
    }
  }
  return out;
}

std::string escaped(const std::string& text) {
  static const std::regex special(R"re([.^$|()\[\]{}*+?\\])re");
  return std::regex_replace(text, special, R"(\$&)");
}

// Named in a reset; a field with an initializer must be given that same value back.
bool is_reset(const Field& f, const std::vector<Body>& bodies) {
  const std::string value = f.start.empty() ? "\\b" : "\\s*=\\s*" + escaped(f.start) + "\\s*;";
  const std::regex qualified("\\b" + f.owner + "::" + f.name + value);
  const std::regex bare("\\b" + f.name + value);
  for (const auto& b : bodies) {
    if (std::regex_search(b.text, qualified)) return true;
    if (b.owner == f.owner && std::regex_search(b.text, bare)) return true;
  }
  return false;
}

// Views read and write a class-wide value of their own type, which the scan checks in its place.
bool is_view(const Field& f) {
  const std::regex view(R"re(static\s+inline\s+(HoldFlag|CrownFlag)\s+)re" + f.name + "\\b");
  return std::regex_search(f.src->text, view);
}

// A class-wide field nobody resets keeps the last test's or launch's value: each one must be put back.
TEST(FreshLaunch, EveryClassWideFieldIsPutBackByAnInstalledReset) {
  const auto sources = game_sources();
  const auto fields = class_wide_fields(sources);
  const auto bodies = reset_bodies(sources);
  ASSERT_FALSE(fields.empty());
  ASSERT_FALSE(bodies.empty());
  for (const auto& f : fields) {
    if (is_view(f)) continue;
    EXPECT_TRUE(is_reset(f, bodies)) << f.owner << "::" << f.name << " (" << f.src->path << ":" << f.line
                                     << ") is put back to " << (f.start.empty() ? "its start" : f.start)
                                     << " by no function installed with register_static_reset";
  }
}

bool probe_ran = false;
void probe_reset() {
  probe_ran = true;
}

// The first runtime of a process starts from the start values: it runs every installed reset.
TEST(FreshLaunch, ARuntimeRunsEveryInstalledReset) {
  register_static_reset(&probe_reset);
  probe_ran = false;
  RuntimeOptions ro;
  ro.content_dir = fs::path(PS_SOURCE_DIR) / "tests/app/fixture";
  Runtime rt(ro);
  EXPECT_TRUE(probe_ran);
}

TEST(FreshLaunch, ScreensReachTheLiveAdManager) {
  RuntimeOptions ro;
  ro.content_dir = fs::path(PS_SOURCE_DIR) / "content";
  Runtime rt(ro);
  rt.boot();
  rt.step();
  EXPECT_EQ(&ad_instance(), &AllAdsFunctions::Instance());
}

}  // namespace
}  // namespace ps
