/*
 * Builds one running game and drives it frame by frame. The constructor checks the content, starts
 * the services and attaches the listeners that turn engine and service happenings into journal
 * entries, which emit() stamps with the clock. step() runs the before-frame hooks and then the
 * engine, until finish() or a quit request ends the run. Input methods act on the engine or
 * services first and report to the input listeners afterwards, so an input that throws is not
 * reported; apply() feeds a recorded input back through those same methods.
 */
#include "app/runtime/runtime.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <system_error>

#include "app/runtime/game_types.h"
#include "engine/button.h"
#include "engine/irregular_file.h"
#include "engine/json.h"
#include "engine/scene_loader.h"
#include "engine/statics.h"
#include "engine/type_registry.h"
#include "engine/video_player.h"
#include "game/keys.h"
#include "game/menu_statics.h"
#include "game/scenes.h"
#include "services/video_backend.h"

namespace ps {

namespace {

const char* level_name(LogLevel l) {
  return l == LogLevel::Error ? "error" : "info";
}

// The static local is initialised once per process, so a second Runtime finds the types already
// registered and goes straight on to the reset.
void register_types_once() {
  static const bool done = [] {
    register_game_types(types());
    return true;
  }();
  (void)done;
}

}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
  // A runtime is a fresh launch: class-wide fields start from their initial values. The registrations
  // install the resets, so they come first.
  register_types_once();
  reset_class_wide_fields();

  content_files_ = content_files(options_.content_dir);
  const ContentFiles& files = content_files_;
  // Goes before the existence test: is_regular_file() is also false for something that exists but
  // is not a regular file, and would report it as not found.
  if (is_irregular_file(files.settings))
    throw ContentError(files.settings.string() + " is not a regular file");
  if (!std::filesystem::is_regular_file(files.settings))
    throw ContentError(files.settings.string() + ": settings file not found (is --content right?)");
  try {
    settings_ = Settings::load(files.settings);
  } catch (const SettingsError& e) {
    throw ContentError(e.what());
  }
  // Only the presence and kind of each scene file are checked here. Bad contents show up as a
  // SceneError at load time, which boot() and step() handle.
  for (const SceneFile& s : files.scenes) {
    if (is_irregular_file(s.file)) throw ContentError(s.file.string() + " is not a regular file");
    if (!std::filesystem::is_regular_file(s.file))
      throw ContentError(s.file.string() + ": scene file for \"" + s.name + "\" not found");
    engine_.scenes().add(s.name, s.file);
  }
  engine_.scenes().settings = [this](std::string_view key) { return settings_.get(key); };
  engine_.random().seed(options_.seed);

  Log& log = engine_.log();
  if (options_.console_log) log_outputs_.push_back(log.add_listener(options_.console_log));
  if (options_.console_journal) listening_.push_back(journal_listeners_.connect(options_.console_journal));
  // Written back into options_, so options() reports the log folder really in use.
  if (options_.log_dir.empty()) options_.log_dir = options_.data_dir;
  for (const auto& dir : {options_.data_dir, options_.log_dir}) {
    // The error code is dropped, so a folder that cannot be made does not by itself end the
    // constructor here.
    std::error_code ec;
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  }
  if (!options_.log_dir.empty()) open_log_file();

  SimServiceSettings sim;
  try {
    sim = SimServiceSettings::from(settings_, options_.data_dir, options_.seed);
  } catch (const SettingsError& e) {
    throw ContentError(e.what());
  }
  services_ = std::make_unique<SimServices>(sim, log);
  // Members are destroyed in reverse order of declaration, so installed_ goes before the services
  // whose handles it was given.
  installed_ = std::make_unique<ScopedServices>(services_->handles());
  VideoPlayer::backend() = options_.decode_clips
                               ? video_player_backend(services_->video(), options_.content_dir)
                               : readable_clip_backend(options_.content_dir);
  listening_.push_back(
      engine_.add_frame_start_hook([this] { services_->pump(engine_.clock().real_time()); }));

  // The zeros stand in for frame and times, which emit() fills in. Field values must be JSON
  // literals: the level is one of two fixed words and only needs quotes around it, while free text
  // goes through json::quote.
  listening_.push_back(log.add_listener([this](const LogLine& l) {
    emit({"log",
          0,
          0,
          0,
          {{"level", std::string("\"") + level_name(l.level) + "\""}, {"text", json::quote(l.text)}}});
  }));
  // Counted and kept before the entry goes out, so a journal listener that asks faults() or
  // last_fault() already sees this one.
  listening_.push_back(engine_.add_fault_listener([this](const std::string& line) {
    ++faults_;
    last_fault_ = line;
    emit({"fault", 0, 0, 0, {{"text", json::quote(line)}}});
  }));
  listening_.push_back(services_->analytics().add_listener([this](const AnalyticsEvent& e) {
    emit({"event", 0, 0, 0, {{"name", json::quote(e.name)}, {"collected", e.collected ? "true" : "false"}}});
  }));
  listening_.push_back(engine_.add_scene_listener([this](int index, const std::string& name) {
    emit({"scene", 0, 0, 0, {{"index", std::to_string(index)}, {"name", json::quote(name)}}});
  }));
  // One listener yields several connections; each must be kept, since a listener acts only while
  // its connection lives.
  for (Connection& c : services_->add_ad_action_listener([this](const AdAction& a) {
         emit({"ad",
               0,
               0,
               0,
               {{"network", json::quote(a.network)},
                {"action", json::quote(a.action)},
                {"ad", json::quote(a.kind)},
                {"unit", json::quote(a.unit)},
                {"detail", json::quote(a.detail)}}});
       }))
    listening_.push_back(std::move(c));
  // Last, so a damaged file's report reaches every listener above.
  if (!options_.data_dir.empty())
    engine_.set_prefs(Prefs::open(options_.data_dir, [&log](const std::string& line) { log.error(line); }));
  else
    engine_.set_prefs(Prefs::in_memory());
}

Runtime::~Runtime() {
  // Every write is already committed; this makes them durable before the process goes.
  engine_.prefs().save();
  // The destructor body runs before the members are destroyed, so the backend is gone before the
  // video service it may have been built on.
  VideoPlayer::backend() = nullptr;
}

// Reads the files once and keeps the digest. When reading throws, nothing is stored, so the next
// call tries again.
const std::string& Runtime::content_version() {
  if (!content_version_) {
    try {
      content_version_ = content_digest(content_files_);
    } catch (const std::runtime_error& e) {
      throw ContentError(e.what());
    }
  }
  return *content_version_;
}

void Runtime::open_log_file() {
  // One older log is kept, so the folder does not grow run after run.
  constexpr std::uintmax_t kLogRotateBytes = 4u << 20;
  // Wall-clock time here only tells runs in the file apart; nothing in the game reads it.
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  char started[32] = "?";
  // The text stays "?" when the time cannot be converted. With a four-digit year the format gives
  // 20 characters, which fit the buffer with their terminator.
  if (gmtime_r(&now, &utc)) std::strftime(started, sizeof started, "%Y-%m-%dT%H:%M:%SZ", &utc);
  // Only a name for the content in passing: the remembered digest spares reading every scene at each start.
  std::string content;
  try {
    content = remembered_content_digest(content_files_, options_.log_dir / "content.digest");
  } catch (const std::runtime_error& e) {
    throw ContentError(e.what());
  }
  const std::string header = std::string("--- run started ") + started + ", pathsprint " + PS_VERSION +
                             ", content " + content + ", pid " + std::to_string(getpid());
  // Problems go to stderr and not to the log, whose listener, added below, would hand them back to
  // this same file.
  log_file_.emplace(
      options_.log_dir / "pathsprint.log", kLogRotateBytes, header,
      [](const std::string& problem) { std::fprintf(stderr, "pathsprint: %s\n", problem.c_str()); });
  // The run goes on without a log file; no listener is attached, so nothing is written to a closed
  // one.
  if (!log_file_->is_open()) return;
  log_outputs_.push_back(engine_.log().add_listener([this](const LogLine& l) { log_file_->write(l); }));
}

void Runtime::emit(JournalEntry e) {
  e.frame = engine_.clock().frame();
  e.game_time = engine_.clock().time();
  e.real_time = engine_.clock().real_time();
  journal_listeners_.emit(e);
}

void Runtime::boot() {
  if (booted_) return;
  // Set before the load, so a boot that throws is not tried again: a later call returns at once.
  booted_ = true;
  try {
    engine_.load_scene_now(scenes::kSplash.index);
  } catch (const SceneError& e) {
    throw ContentError(e.what());
  }
}

void Runtime::boot_into_race(int level) {
  boot();
  step();
  // Set before the race is requested, so the level is in place when the scene loads.
  MenuStatics::CurrentLevel = level;
  engine_.load_scene(scenes::kRace.name);
  step();  // loads at the end of this frame
  step();  // and starts in this one
}

void Runtime::step() {
  if (finished()) return;
  before_frame_.emit_until([this] { return finished(); });
  // A hook may have ended the run, and then the engine must not run another frame.
  if (finished()) return;
  try {
    engine_.step();
  } catch (const SceneError& e) {
    finish(2, e.what());
  }
  // Tests finished_ and not finished(), which is already true once a quit is requested and would
  // skip the quit hooks. They run before finish(0), so a hook that calls finish(3) settles the
  // exit code at 3.
  if (!finished_ && engine_.device().quit_requested()) {
    quit_hooks_.emit();
    finish(0);
  }
}

void Runtime::report_input(const InputEvent& input) {
  // Input takes effect in the coming frame: given while frame() is 41, it is reported for 42.
  input_listeners_.emit(input_frame(), input);
}

namespace {

// Tells apart objects that share a path: the second of three gives 1. An object the search does
// not return gives 0, the same as the first.
int occurrence_of(const Engine& e, const GameObject& o) {
  int n = 0;
  for (GameObject* same : e.find_all(o.path())) {
    if (same == &o) return n;
    ++n;
  }
  return 0;
}

}  // namespace

void Runtime::pointer(Button& control, PointerPhase phase) {
  engine_.input().pointer(control, phase);
  GameObject& o = control.game_object();
  report_input({phase == PointerPhase::Down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp,
                o.path(),
                occurrence_of(engine_, o),
                {},
                0,
                {}});
}

void Runtime::key(std::string_view name, bool down) {
  if (!keys::known(name)) throw std::invalid_argument("no key is named \"" + std::string(name) + "\"");
  engine_.input().set_key(name, down);
  report_input({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, std::string(name), 0, {}, 0, {}});
}

bool Runtime::close_ad() {
  bool closed = services_->close_shown();
  // An attempt with no ad showing is not reported, so a recording holds only closes that apply()
  // can expect to succeed.
  if (closed) report_input({InputEvent::Kind::CloseAd, {}, 0, {}, 0, {}});
  return closed;
}

void Runtime::set_ad_setting(std::string_view network, std::string_view setting, double value) {
  services_->set_ad_setting(network, setting, value);
  report_input({InputEvent::Kind::AdSetting, std::string(network), 0, std::string(setting), value, {}});
}

void write_pref(Prefs& prefs, std::string_view key, const PrefValue& value) {
  if (const int* i = std::get_if<int>(&value))
    prefs.set_int(key, *i);
  else
    prefs.set_string(key, std::get<std::string>(value));
}

void Runtime::set_pref(std::string_view key, const PrefValue& value) {
  write_pref(engine_.prefs(), key, value);
  report_input({InputEvent::Kind::SetPref, std::string(key), 0, {}, 0, value});
}

// Going through the public methods means an applied input is checked and reported to the input
// listeners just like a live one.
void Runtime::apply(const InputEvent& in) {
  switch (in.kind) {
    case InputEvent::Kind::PointerDown:
    case InputEvent::Kind::PointerUp: {
      auto all = engine_.find_all(in.target);
      // The scene may hold fewer such objects than when the input was recorded: occurrence 2 needs
      // at least three.
      if (in.occurrence >= static_cast<int>(all.size()))
        throw Fault("control '" + in.target + "' is not in the scene");
      Button* b = all[static_cast<std::size_t>(in.occurrence)]->get_component<Button>();
      if (!b) throw Fault("'" + in.target + "' is not a control");
      return pointer(*b, in.kind == InputEvent::Kind::PointerDown ? PointerPhase::Down : PointerPhase::Up);
    }
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
      return key(in.target, in.kind == InputEvent::Kind::KeyDown);
    case InputEvent::Kind::CloseAd:
      if (!close_ad()) throw Fault("no full-screen ad to close");
      return;
    case InputEvent::Kind::AdSetting:
      return set_ad_setting(in.target, in.setting, in.number);
    case InputEvent::Kind::SetPref:
      return set_pref(in.target, in.pref);
  }
}

void Runtime::finish(int exit_code, std::string message) {
  // Later calls change neither code nor message, so the first reason for ending is the one kept.
  if (finished_) return;
  finished_ = true;
  exit_code_ = exit_code;
  finish_message_ = std::move(message);
}

}  // namespace ps
