// Runs scripts against the small fixture content in tests/app/fixture, the way the headless runner does.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/bot/autoplay.h"
#include "app/runtime/runtime.h"
#include "app/script/script.h"
#include "app/script/script_player.h"
#include "tests/support/probe.h"

namespace ps::test {

inline std::filesystem::path fixture_dir() {
  return std::filesystem::path(PS_SOURCE_DIR) / "tests/app/fixture";
}

struct ScriptRun {
  int code = 0;
  std::string message;
  std::uint64_t frames = 0;
};

// The prelude runs before boot; when it returns false, the result is returned at once with zero
// frames. Otherwise the bot and player are attached before boot, and the runtime steps until it is
// finished.
inline ScriptRun run_script(std::string_view text) {
  types().add<Probe>();
  RuntimeOptions ro;
  ro.content_dir = fixture_dir();
  Runtime rt(ro);
  Script script = parse_script(text, "t.script");
  if (!ScriptPlayer::run_prelude(rt, script)) return {rt.exit_code(), rt.finish_message(), 0};
  Autoplay bot(rt);
  ScriptPlayer player(rt, std::move(script), bot);
  rt.boot();
  while (!rt.finished()) rt.step();
  return {rt.exit_code(), rt.finish_message(), rt.frame()};
}

// A fresh folder under the system's temporary directory, removed with its contents afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pathsprint-test-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X characters, so it needs the string's own
    // writable buffer.
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path write(const std::string& name, std::string_view text) const {
    // The temporary stream closes at the end of this statement, so the file is complete when its
    // path is returned.
    std::ofstream(path_ / name, std::ios::binary) << text;
    return path_ / name;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace ps::test
