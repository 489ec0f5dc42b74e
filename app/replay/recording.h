// Recorded runs: every input with its frame and the start state, written after a run and played back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/fnv1a.h"
#include "app/runtime/runtime.h"
#include "engine/signal.h"

namespace ps {

// A recording that cannot be played: damaged, another format, or made on other content.
struct ReplayError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using SavedValues = std::vector<std::pair<std::string, PrefValue>>;

// The longest run a recording holds: a day of fixed frames, and inputs enough for a person pressing all day.
// A replay of it ends in minutes; a longer one is refused, so a file cannot make a replay run for ever.
constexpr std::uint64_t kMaxRecordedFrames = std::uint64_t{24} * 60 * 60 * 60;
constexpr std::size_t kMaxRecordedInputs = std::size_t{1} << 20;
// Room for that many inputs written out.
constexpr std::uintmax_t kMaxRecordingBytes = std::uintmax_t{128} << 20;

struct Recording {
  std::string program_version;
  std::string content_version;
  std::uint64_t seed = 1;
  std::optional<int> race;
  bool race_all = false;
  SavedValues start_prefs;
  std::vector<std::pair<std::uint64_t, InputEvent>> inputs;
  // How the run ended, so a replay can tell whether it reached the same place.
  std::uint64_t end_frame = 0;
  int end_exit = 0;
  SavedValues end_prefs;
  std::string journal_digest;
  std::uint64_t journal_lines = 0;
};

std::string write_recording(const Recording& r);
// Throws ReplayError naming the file and what is wrong.
Recording read_recording(const std::string& text, const std::string& file);

// Collects a run's inputs and journal digest as they happen, up to the longest run a recording holds.
class Recorder {
 public:
  Recorder(Runtime& runtime, Recording start);
  // Adds the end state and writes the file; false with a message on stderr when it cannot be written or
  // the run outgrew a recording.
  bool save(const std::filesystem::path& file);
  // The run went past what a recording holds; inputs after that are no longer kept.
  bool overflowed() const { return overflowed_; }
  const Recording& recording() const { return rec_; }
  // Closes the recording at the current frame: end state of saved values, exit code and journal.
  void close();

 private:
  Runtime& rt_;
  Recording rec_;
  Fnv1a digest_;
  bool overflowed_ = false;
  std::vector<Connection> listening_;
};

// Plays the inputs of a recording before their frames and ends the run at its end frame; then compare()
// says whether the run came out the same.
class Replayer {
 public:
  // FILE names the recording in messages.
  Replayer(Runtime& runtime, Recording recording, std::string file);
  // Applies the inputs of frame 0, given before the boot scene loaded; call it before booting. An input that
  // cannot be applied ends the run.
  void prelude();
  // Empty when the run ended as recorded (frame, exit code, saved values, journal); else "replay diverged..."
  // saying what differs. Throws ReplayError when an input held a name or value that no run accepts.
  std::string compare(const Recorder& replayed) const;

 private:
  void before_frame();
  bool apply(std::uint64_t frame, const InputEvent& input);
  Runtime& rt_;
  Recording rec_;
  std::string file_;
  std::size_t next_ = 0;
  std::string diverged_;  // an input the game refused
  std::string damaged_;   // an input no game accepts
  Connection before_frame_;
};

}  // namespace ps
