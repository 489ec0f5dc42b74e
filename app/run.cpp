/*
 * Turns a command line into one run of the game and its exit code. Help, version and
 * missing-window cases are answered first; then the options become folders, a saves lock and a
 * runtime, which travel on together in a Session. play puts the start state in place, hooks up
 * recording and replaying, and hands over to run_to_end, which steps the frames itself or leaves
 * them to the window. Setup failures arrive as exceptions and end in code 2 or 3, a diverged
 * replay in 1, and a run stopped by a signal in 128 plus its number.
 */
#include "app/run.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "app/bot/autoplay.h"
#include "app/bot/race_driver.h"
#include "app/cli.h"
#include "app/players.h"
#include "app/replay/recording.h"
#include "app/replay/stop_signals.h"
#include "app/runtime/content_files.h"
#include "app/runtime/install_paths.h"
#include "app/runtime/journal_json.h"
#include "app/runtime/runtime.h"
#include "app/runtime/user_dirs.h"
#include "app/saves_lock.h"
#include "app/script/script.h"
#include "app/script/script_player.h"
#include "engine/file_text.h"
#include "engine/log.h"
#include "race/level_catalogue.h"

#ifndef PS_VERSION
// Builds that set no version all record "dev", so the version warning before a replay cannot tell
// them apart.
#define PS_VERSION "dev"
#endif

namespace ps {

namespace {

int fail(int code, const std::string& what) {
  std::fprintf(stderr, "pathsprint: %s\n", what.c_str());
  return code;
}

// The size limit applies while reading, before any parsing. Read failures are turned into
// ReplayError so that run_cli reports them like a damaged recording.
Recording load_recording(const std::filesystem::path& file) {
  const FileText t = read_whole_file(file, kMaxRecordingBytes);
  if (!t.ok()) throw ReplayError(file.string() + ": cannot read the recording (" + t.reason + ")");
  return read_recording(t.text, file.string());
}

// A replay plays from a fresh data directory: a temporary one unless the caller names an empty one.
class ReplayDir {
 public:
  // A named folder is refused when it already holds prefs.db, because old saved values would mix
  // with the recorded start values. It stays on disk afterwards, since owned_ remains false.
  explicit ReplayDir(const std::optional<std::filesystem::path>& given) {
    if (given) {
      if (std::filesystem::exists(*given / "prefs.db"))
        throw ReplayError(given->string() + " holds saved values; a replay needs a fresh data directory");
      dir_ = *given;
      return;
    }
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string;
    // afterwards it holds the name of the folder made.
    std::string pattern = (std::filesystem::temp_directory_path() / "pathsprint-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw ReplayError("cannot make a temporary data directory for the replay");
    dir_ = pattern;
    owned_ = true;
  }
  ~ReplayDir() {
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (owned_) std::filesystem::remove_all(dir_, ec);
  }
  // A copy would remove the same folder a second time, possibly while the other still uses it.
  ReplayDir(const ReplayDir&) = delete;
  ReplayDir& operator=(const ReplayDir&) = delete;
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path dir_;
  bool owned_ = false;
};

// JSON wins over plain log lines. Without it, an all-levels run installs no console output even
// when headless, which leaves stdout to the race driver.
void add_console(RuntimeOptions& ro, const CliOptions& cli) {
  if (cli.json) {
    ro.console_journal = [](const JournalEntry& e) { std::printf("%s\n", journal_json(e).c_str()); };
  } else if (!cli.race_all && (cli.headless || cli.print_log)) {
    ro.console_log = [](const LogLine& l) { std::printf("%s\n", log_line_text(l).c_str()); };
  }
}

int report_end(Runtime& rt) {
  // Flushed first so that buffered game output comes before the closing message when both streams
  // go to one place.
  std::fflush(stdout);
  if (!rt.finish_message().empty()) std::fprintf(stderr, "pathsprint: %s\n", rt.finish_message().c_str());
  return rt.exit_code();
}

// Everything a run is made of, wired together before the boot scene loads.
struct Session {
  // Both references point at locals of run_cli, so a Session must not outlive that call.
  const CliOptions& cli;
  Runtime& rt;
  std::optional<Script> script;
  std::optional<Recording> replay;
  std::string replay_file;
  std::optional<int> race;
  bool race_all = false;
  std::filesystem::path window_settings;  // empty: the defaults, not kept
  WindowRunner window = nullptr;
};

// Boots as the command line asks, with the script, bot or race table acting before each frame, and runs
// until the run ends; returns its exit code.
int run_to_end(Session& s) {
  Runtime& rt = s.rt;
  // An all-levels run without a chosen level starts at 0, a run with race 3 starts at 3, and an
  // ordinary run passes nullopt. The script is moved out here, so nothing may read s.script
  // afterwards. A replay gets no autoplay, as its inputs come from the recording.
  Players players = start_players(rt, s.race || s.race_all ? std::optional(s.race.value_or(0)) : std::nullopt,
                                  std::move(s.script), s.cli.autoplay && !s.replay);
  // Declared after players because it refers to their bot, and so is destroyed before it.
  std::unique_ptr<RaceDriver> driver;
  // Two rounds of all levels queue 0 to kLastLevel twice; a single autoplayed race 3 queues just
  // 3. A script takes the place of the driver for a single race, but not for the all-levels run.
  if (!s.replay && (s.race_all || (s.race && s.cli.autoplay && !players.script))) {
    std::vector<int> levels;
    for (int round = 0; round < (s.race_all ? s.cli.rounds : 1); ++round)
      for (int l = s.race_all ? 0 : *s.race; l <= (s.race_all ? levels::kLastLevel : *s.race); ++l)
        levels.push_back(l);
    driver = std::make_unique<RaceDriver>(rt, *players.bot, std::move(levels), s.cli.json, stdout);
  }
  if (!s.cli.headless)  // the window reports how the run ended itself
    return s.window(rt,
                    WindowOptions{s.cli.screenshot_after, s.cli.screenshot_file, players.script != nullptr,
                                  s.cli.window_size_given
                                      ? std::optional(std::pair{s.cli.window_width, s.cli.window_height})
                                      : std::nullopt,
                                  s.window_settings});
  while (!rt.finished()) rt.step();
  return report_end(rt);
}

// The order matters: saved values go in before the recorder takes its snapshot, the recorder
// exists before frame 0 inputs are applied, and the script's prelude runs before run_to_end moves
// the script away.
int play(Session& s) {
  Runtime& rt = s.rt;
  if (s.replay)
    for (auto& [key, value] : s.replay->start_prefs) write_pref(rt.engine().prefs(), key, value);
  // Only a run that is recorded or replayed keeps its inputs: a long play session must not grow by them.
  std::optional<Recorder> recorder;
  // A replay is recorded as well, because compare() needs the replayed run in the same form as the
  // original.
  if (s.cli.record || s.replay) {
    Recording start;
    start.program_version = PS_VERSION;
    start.content_version = rt.content_version();
    start.seed = rt.options().seed;
    start.race = s.race;
    start.race_all = s.race_all;
    start.start_prefs = rt.engine().prefs().snapshot();
    recorder.emplace(rt, std::move(start));
  }
  std::unique_ptr<Replayer> replayer;
  if (s.replay) {
    // The recording is copied, since its end frame is still needed for the closing message.
    replayer = std::make_unique<Replayer>(rt, *s.replay, s.replay_file);
    replayer->prelude();
  }
  if (s.script) ScriptPlayer::run_prelude(rt, *s.script);
  // A fixture or input before the first frame may already have ended the run.
  const int code = rt.finished() ? report_end(rt) : run_to_end(s);
  // A run a signal stopped did not reach its end: there is nothing to keep or compare.
  if (const int signal = StopSignals::caught()) return 128 + signal;
  // The run's own failure code outranks a failed save: code 5 stays 5, while 0 becomes 2. A failed
  // save also ends a replay before its comparison.
  if (s.cli.record && !recorder->save(*s.cli.record)) return code ? code : 2;
  if (!replayer) return code;
  // Fills in the end state that compare() checks; without it the replayed side would still hold
  // its initial end values.
  recorder->close();
  const std::string diff = replayer->compare(*recorder);
  if (!diff.empty()) return fail(1, diff);
  std::fprintf(stderr,
               "pathsprint: replay matches the recording: %llu frames, same saved values and events\n",
               static_cast<unsigned long long>(s.replay->end_frame));
  // A match gives 0 even when the recorded run ended with another code, because compare() has
  // already checked that code.
  return 0;
}

}  // namespace

int run_cli(const std::vector<std::string>& args, WindowRunner window, const RunWatch& watch,
            StartupFailure startup_failure) {
  CliOptions cli;
  try {
    cli = parse_cli(args);
  } catch (const UsageError& e) {
    return fail(2, std::string(e.what()) + " (see --help)");
  }
  if (cli.help) {
    std::fputs(usage_text().c_str(), stdout);
    return 0;
  }
  if (cli.version) {
    std::printf("pathsprint %s\n", PS_VERSION);
    // Unreadable content is part of the answer here, not a failure: it is printed on stdout and
    // the code stays 0.
    try {
      std::printf(
          "content %s\n",
          content_digest(content_files(cli.content_dir.value_or(default_content_dir(executable_dir()))))
              .c_str());
    } catch (const std::runtime_error& e) {
      std::printf("content unreadable: %s\n", e.what());
    }
    return 0;
  }
  if (!cli.headless && !has_display())
    return fail(2,
                "no display: neither DISPLAY nor WAYLAND_DISPLAY is set; run with --headless to play without "
                "a window");
  if (!cli.headless && !window)
    return fail(2, "this build has no window (configured with PS_WINDOW=OFF); run with --headless");

  // Tells the window program's callback, if there is one, as well as stderr.
  const auto failed = [&](int code, const std::string& what) {
    if (startup_failure) startup_failure(what);
    return fail(code, what);
  };
  try {
    std::optional<Script> script;
    std::optional<Recording> replay;
    std::unique_ptr<StopSignals> stop_signals;  // outlives the folder, so it is removed also when stopped
    // Declared before the lock and the runtime, so the folder is removed only after both are gone.
    std::unique_ptr<ReplayDir> replay_dir;
    RuntimeOptions ro;
    ro.content_dir = cli.content_dir.value_or(default_content_dir(executable_dir()));
    const RunFolders folders = run_folders(user_dirs(), cli.data_dir, cli.race_all);
    ro.data_dir = folders.data;
    ro.log_dir = folders.log;
    // A measurement keeps nothing by design; any other run would lose the player's progress unsaid.
    if (ro.data_dir.empty() && !cli.race_all && !cli.replay)
      std::fprintf(
          stderr,
          "pathsprint: neither HOME nor XDG_DATA_HOME (an absolute path) is set, so there is no data "
          "folder: progress is kept in memory only this run%s (--data-dir names one)\n",
          ro.log_dir.empty() ? " and nothing is logged to a file" : "");
    const std::filesystem::path& config = folders.config;
    ro.seed = cli.seed.value_or(1);
    ro.decode_clips = !cli.headless;
    if (cli.replay) {
      replay = load_recording(*cli.replay);
      // Installed before the temporary folder is made, so no signal can fall between the two and
      // leave it behind. With a named folder there is nothing to remove, and signals keep their
      // usual effect.
      if (!cli.data_dir) stop_signals = std::make_unique<StopSignals>();
      replay_dir = std::make_unique<ReplayDir>(cli.data_dir);
      ro.data_dir = replay_dir->path();
      ro.log_dir = replay_dir->path();
      ro.seed = replay->seed;
    }
    // Taken before the saves are read; the script waits until then, since reading it may wait on a pipe.
    const SavesLock lock(ro.data_dir, window && !cli.headless);
    if (cli.script) script = load_script(*cli.script);
    add_console(ro, cli);
    Runtime rt(ro);
    Connection stop_check;
    // The signal is acted on between frames: SIGINT, number 2, finishes the run with 130, and play
    // returns the same code instead of saving or comparing.
    if (stop_signals)
      stop_check = rt.add_before_frame([&rt] {
        if (const int signal = StopSignals::caught())
          rt.finish(128 + signal, std::string("stopped by ") + stop_signal_name(signal));
      });
    if (watch) watch(rt);
    // Checked only now because the runtime supplies the content version. Different content stops
    // the replay, while a different program version below only warns.
    if (replay && replay->content_version != rt.content_version())
      throw ReplayError(cli.replay->string() + ": recorded on content version " + replay->content_version +
                        ", but " + ro.content_dir.string() + " is version " + rt.content_version() +
                        "; it cannot be replayed here");
    if (replay && replay->program_version != PS_VERSION)
      std::fprintf(stderr,
                   "pathsprint: %s was recorded by pathsprint %s, this is %s; it may not replay the same\n",
                   cli.replay->c_str(), replay->program_version.c_str(), PS_VERSION);
    // The recording is copied and not moved, because later fields of this list still read race and
    // race_all from it.
    Session s{cli,
              rt,
              std::move(script),
              replay,
              cli.replay ? cli.replay->string() : std::string(),
              replay ? replay->race : cli.race,
              replay ? replay->race_all : cli.race_all,
              config.empty() ? config : config / "settings.json",
              window};
    return play(s);
  } catch (const SavesBusy& e) {
    // When the running game's window comes forward, startup_failure is not called; the code is 3
    // either way.
    if (ask_to_come_forward(e))
      return fail(3, "pathsprint is already running on these saves; its window was brought forward");
    return failed(3, e.what());
  } catch (const ScriptError& e) {
    return failed(2, e.what());
  } catch (const ReplayError& e) {
    return failed(2, e.what());
  } catch (const ContentError& e) {
    return failed(2, e.what());
  }
}

}  // namespace ps
