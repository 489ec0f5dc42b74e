// The page's sound output: every clip of the sounds folder, Ogg Opus packed at build time, decoded by the
// browser, and each voice a Web Audio source through its own gain (page_sound.js holds that side).
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "render/sound_output.h"

namespace ps {

class WebSoundOutput : public SoundOutput {
 public:
  // Makes the page's audio context and hands it every .opus file in `sounds_dir` to decode.
  explicit WebSoundOutput(const std::filesystem::path& sounds_dir);
  ~WebSoundOutput() override;
  WebSoundOutput(const WebSoundOutput&) = delete;
  WebSoundOutput& operator=(const WebSoundOutput&) = delete;

  bool available() const override { return available_; }
  // The scenes name the desktop's WAV files: `menu.wav` is heard from menu.opus.
  bool load(const std::string& clip) override;
  void start(std::uint64_t voice, const std::string& clip, bool loop, float gain) override;
  void stop(std::uint64_t voice) override;
  void let_finish(std::uint64_t voice) override;
  void set_gain(std::uint64_t voice, float gain) override;
  void rewind_once_only() override;
  void set_paused(bool paused) override;

 private:
  bool available_ = false;
  std::map<std::string, int, std::less<>> clips_;  // by the packed file's stem
  std::map<std::string, bool, std::less<>> told_;  // clips the scenes asked for, whether found
};

}  // namespace ps
