// One running game for window and headless alike: engine, types, services, saves, content, fixed frames.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/runtime/content_files.h"
#include "engine/engine.h"
#include "engine/log_file.h"
#include "engine/prefs.h"
#include "engine/settings.h"
#include "services/sim_services.h"

namespace ps {

class Button;

// Content that cannot be used (settings or a scene file); what() names the file and, when known, the line.
struct ContentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Something a run can be given from outside, in the form a recording keeps it.
struct InputEvent {
  enum class Kind { PointerDown, PointerUp, KeyDown, KeyUp, CloseAd, AdSetting, SetPref };
  Kind kind = Kind::PointerDown;
  std::string target;   // control path, key name, ad network or saved key
  int occurrence = 0;   // which object of that path, in scene order
  std::string setting;  // ad setting name
  double number = 0;    // ad setting value
  PrefValue pref;       // saved value
};

// One line of the run's journal: a log line, fault, analytics event, scene load or ad action.
struct JournalEntry {
  std::string kind;  // "log", "fault", "event", "scene", "ad"
  std::uint64_t frame = 0;
  double game_time = 0;
  double real_time = 0;
  // Further members in order, each value already a JSON literal.
  std::vector<std::pair<std::string, std::string>> fields;
};

struct RuntimeOptions {
  std::filesystem::path content_dir = "content";
  std::filesystem::path data_dir;  // saves and analytics queue; empty keeps them in memory
  std::filesystem::path log_dir;   // the log file; empty: the data folder (none when that is empty too)
  std::uint64_t seed = 1;
  // Off where nothing shows a clip (headless): a clip then counts as prepared once its file can be read, and
  // nothing is decoded.
  bool decode_clips = true;
  // Consoles, attached before anything is logged, so they also hear the opening of the saved values.
  std::function<void(const LogLine&)> console_log;
  std::function<void(const JournalEntry&)> console_journal;
};

// Writes an int or a string saved value.
void write_pref(Prefs& prefs, std::string_view key, const PrefValue& value);

class Runtime {
 public:
  // Reads settings, registers every behaviour type, opens the saved values and starts the services.
  // Throws ContentError for unusable settings or missing scene files.
  explicit Runtime(RuntimeOptions options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Engine& engine() { return engine_; }
  SimServices& services() { return *services_; }
  const Settings& settings() const { return settings_; }
  const RuntimeOptions& options() const { return options_; }
  // A digest of the settings and scene files, so a recording can tell it was made on other content; read
  // from the files on first use (ContentError when one cannot be read).
  const std::string& content_version();

  // Loads the boot scene at once, as a launch does; ContentError for a bad scene file. Only the first call
  // loads: the command line may have booted and moved on (--race) before the window starts.
  void boot();
  // --race: boots, runs the boot scene's first frame (its start-up: ad manager, services), then loads the
  // race with that level; returns once the race scene has started, ready for its start control.
  void boot_into_race(int level);
  // One fixed frame: every before-frame hook acts (script, replay, bot), then the engine runs the frame.
  // A scene that fails to load ends the run with exit code 2.
  void step();
  std::uint64_t frame() { return engine_.clock().frame(); }

  // Input from a person, script, replay or bot; each is reported to the input listeners first.
  // pointer() throws Fault for a control that is inactive or not interactable.
  void pointer(Button& control, PointerPhase phase);
  // A key the game reads (game/keys.h); std::invalid_argument for any other name.
  void key(std::string_view name, bool down);
  // A person closes the full-screen ad on top; false when none shows.
  bool close_ad();
  // Script fixtures, recorded like input; set_ad_setting throws std::invalid_argument for bad names/values.
  void set_ad_setting(std::string_view network, std::string_view setting, double value);
  void set_pref(std::string_view key, const PrefValue& value);
  // Applies a recorded input; throws Fault when its control is no longer there or cannot be pressed.
  void apply(const InputEvent& input);

  // The frame an input given now takes effect in; 0 before the boot scene has loaded.
  std::uint64_t input_frame() { return booted_ ? frame() + 1 : 0; }
  // Listeners and hooks act while their connection is kept.
  Connection add_input_listener(std::function<void(std::uint64_t frame, const InputEvent&)> l) {
    return input_listeners_.connect(std::move(l));
  }
  Connection add_journal_listener(std::function<void(const JournalEntry&)> l) {
    return journal_listeners_.connect(std::move(l));
  }
  // Called before each frame, in the order added.
  Connection add_before_frame(std::function<void()> hook) { return before_frame_.connect(std::move(hook)); }

  // Called when the game asks to quit, before the run ends with exit code 0; a hook may end it otherwise.
  Connection add_quit_hook(std::function<void()> hook) { return quit_hooks_.connect(std::move(hook)); }
  // The run ends: a script finished or failed, the game quit, content broke. The first call wins.
  void finish(int exit_code, std::string message = {});
  bool finished() { return finished_ || engine_.device().quit_requested(); }
  int exit_code() const { return exit_code_; }
  const std::string& finish_message() const { return finish_message_; }
  // Faults logged so far, and the last one's line.
  std::uint64_t faults() const { return faults_; }
  const std::string& last_fault() const { return last_fault_; }

  // The window writes the current frame as PNG; unset in headless runs. Returns an error text or nullopt.
  // Writes the frame to the file; `curtain`: under the curtain a return from the background raises.
  using ScreenshotHandler =
      std::function<std::optional<std::string>(const std::filesystem::path&, bool curtain)>;
  void set_screenshot_handler(ScreenshotHandler h) { screenshot_ = std::move(h); }
  const ScreenshotHandler& screenshot_handler() const { return screenshot_; }

 private:
  void emit(JournalEntry e);
  void report_input(const InputEvent& input);
  void open_log_file();

  RuntimeOptions options_;
  // Declared before the engine so the scene's objects are gone before the services they used.
  std::unique_ptr<SimServices> services_;
  std::unique_ptr<ScopedServices> installed_;
  // Before the engine too: lines logged while the scene is torn down still reach the file.
  std::optional<LogFile> log_file_;
  // The console's and the file's listeners on the log, before the engine as well: they hear the scene's
  // teardown.
  std::vector<Connection> log_outputs_;
  Engine engine_;
  Settings settings_;
  ContentFiles content_files_;
  std::optional<std::string> content_version_;
  Signal<std::uint64_t, InputEvent> input_listeners_;
  Signal<JournalEntry> journal_listeners_;
  Signal<> before_frame_;
  Signal<> quit_hooks_;
  ScreenshotHandler screenshot_;
  bool booted_ = false;
  bool finished_ = false;
  int exit_code_ = 0;
  std::string finish_message_;
  std::uint64_t faults_ = 0;
  std::string last_fault_;
  // The runtime's own listeners on the engine and the services; first to go, so nothing reaches a member
  // already destroyed.
  std::vector<Connection> listening_;
};

}  // namespace ps
