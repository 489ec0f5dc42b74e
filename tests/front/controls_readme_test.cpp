// The README's controls table is the action table's own: a binding added, moved or dropped in one but not
// the other fails here, with the table the README should hold.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/front/actions.h"
#include "engine/file_text.h"

namespace ps::test {
namespace {

template <typename List>
std::string names(const List& bindings) {
  std::string out;
  // The separator goes before each name but the first; an empty list gives an empty string, which
  // controls_table turns into a dash.
  for (const auto& b : bindings) out += (out.empty() ? "" : " or ") + std::string(b.name);
  return out;
}

std::string controls_table() {
  std::string out = "| action | mouse / touch | keyboard | gamepad |\n|---|---|---|---|\n";
  for (const ActionEntry& e : action_table()) {
    std::string pad = names(e.pads);
    // Buttons and sticks share the gamepad column, so the joining "or" is needed only when a
    // button already stands there.
    if (!e.sticks.empty()) pad += (pad.empty() ? "" : " or ") + names(e.sticks);
    const std::string keys = names(e.keys);
    out += "| " + std::string(e.what) + " | " + e.pointer + " | " + (keys.empty() ? "—" : keys) + " | " +
           (pad.empty() ? "—" : pad) + " |\n";
  }
  return out;
}

// The lines of the table that follows the heading `## Controls`.
std::string readme_table(const std::string& readme) {
  std::istringstream in(readme);
  std::string line, out;
  bool in_section = false;
  while (std::getline(in, line)) {
    // Another second-level heading ends the section, while a deeper "### " heading does not match
    // and leaves it open.
    if (line.rfind("## ", 0) == 0) in_section = line == "## Controls";
    if (in_section && line.rfind("|", 0) == 0) out += line + "\n";
  }
  return out;
}

TEST(ControlsReadme, ListsEveryActionWithEveryBinding) {
  const FileText readme = read_whole_file(std::string(PS_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(readme.ok());
  // The whole text is compared, so row order, spacing and the dashes count as much as the bindings
  // do.
  EXPECT_EQ(readme_table(readme.text), controls_table()) << "README.md's controls table should read:\n"
                                                         << controls_table();
}

TEST(ActionTable, AModifierBindingWinsAndOtherwiseModifiersDoNotMatter) {
  struct Case {
    SDL_Scancode key;
    Uint16 mod;
    std::optional<Action> action;
  };
  // Enter with Alt has a binding of its own and gives Fullscreen; with Ctrl it has none and falls
  // back to Press. Caps Lock likewise leaves Tab as Next, and the empty action stands for a key
  // that is not bound.
  for (const Case& c : {Case{SDL_SCANCODE_RETURN, KMOD_NONE, Action::Press},
                        Case{SDL_SCANCODE_RETURN, KMOD_RALT, Action::Fullscreen},
                        Case{SDL_SCANCODE_RETURN, KMOD_LCTRL, Action::Press},
                        Case{SDL_SCANCODE_TAB, KMOD_LSHIFT, Action::Previous},
                        Case{SDL_SCANCODE_TAB, KMOD_CAPS, Action::Next}, Case{SDL_SCANCODE_H, KMOD_NONE, {}}})
    EXPECT_EQ(key_action(c.key, c.mod), c.action) << SDL_GetScancodeName(c.key) << " with " << c.mod;
}

}  // namespace
}  // namespace ps::test
