/*
 * Plays the game's voices through the page's Web Audio object. The constructor reads and numbers
 * each usable clip and sends its bytes to the page; later calls send only numbers, a clip's name
 * being turned into its number through `clips_`. Without an audio context `clips_` stays empty, so
 * no clip loads or starts.
 */
#include "app/web/web_sound_output.h"

#include <emscripten.h>

#include <cstdio>
#include <system_error>

#include "app/web/ogg_opus.h"
#include "engine/file_text.h"

// The JavaScript side is Module.psSound (page_sound.js); voices and clips cross as numbers.
EM_JS(int, js_sound_open, (), { return Module.psSound.open() ? 1 : 0; });
// `slice` copies the bytes out of the program's memory, so the page can go on decoding them after
// the caller's buffer is gone.
EM_JS(void, js_sound_decode, (int clip, const char* name, const void* bytes, int size, double seconds), {
  Module.psSound.decode(clip, UTF8ToString(name), HEAPU8.slice(bytes, bytes + size).buffer, seconds);
});
EM_JS(void, js_sound_start, (double voice, int clip, int loop, double gain),
      { Module.psSound.start(voice, clip, !!loop, gain); });
EM_JS(void, js_sound_stop, (double voice), { Module.psSound.stop(voice); });
EM_JS(void, js_sound_let_finish, (double voice), { Module.psSound.letFinish(voice); });
EM_JS(void, js_sound_set_gain, (double voice, double gain), { Module.psSound.setGain(voice, gain); });
EM_JS(void, js_sound_rewind_once_only, (), { Module.psSound.rewindOnceOnly(); });
EM_JS(void, js_sound_set_paused, (int paused), { Module.psSound.setPaused(!!paused); });
EM_JS(void, js_sound_close, (), { Module.psSound.close(); });

namespace ps {

namespace {

// Voices are counted from 1 and stay far below 2^53, so a JavaScript number holds each exactly.
double js_voice(std::uint64_t voice) {
  return static_cast<double>(voice);
}

}  // namespace

WebSoundOutput::WebSoundOutput(const std::filesystem::path& sounds_dir) {
  available_ = js_sound_open() != 0;
  if (!available_) return;
  std::error_code ec;
  // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
  // an exception.
  for (const auto& entry : std::filesystem::directory_iterator(sounds_dir, ec)) {
    const std::filesystem::path& file = entry.path();
    if (file.extension() != ".opus") continue;
    const FileText bytes = read_whole_file(file);
    const std::optional<double> seconds = bytes.ok() ? ogg_opus_seconds(bytes.text) : std::nullopt;
    if (!seconds) {
      std::fprintf(stderr, "pathsprint: sound %s: %s\n", file.c_str(),
                   bytes.ok() ? "not an Ogg Opus file" : bytes.reason.c_str());
      continue;
    }
    // Numbers run from 0 in the order the files are accepted. A rejected file takes none, so the
    // numbers have no gaps.
    const int clip = static_cast<int>(clips_.size());
    clips_.emplace(file.stem().string(), clip);
    js_sound_decode(clip, file.filename().c_str(), bytes.text.data(), static_cast<int>(bytes.text.size()),
                    *seconds);
  }
}

WebSoundOutput::~WebSoundOutput() {
  if (available_) js_sound_close();
}

bool WebSoundOutput::load(const std::string& clip) {
  // The answer is kept per requested name, so a missing clip is reported once however often it is
  // asked for.
  if (auto it = told_.find(clip); it != told_.end()) return it->second;
  const bool found = clips_.count(std::filesystem::path(clip).stem().string()) != 0;
  if (!found) std::fprintf(stderr, "pathsprint: sound %s: not among the page's sounds\n", clip.c_str());
  return told_.emplace(clip, found).first->second;
}

void WebSoundOutput::start(std::uint64_t voice, const std::string& clip, bool loop, float gain) {
  // The stem is looked up anew, so this does not depend on an earlier `load`; an unknown clip
  // starts nothing and prints nothing.
  auto it = clips_.find(std::filesystem::path(clip).stem().string());
  if (it != clips_.end()) js_sound_start(js_voice(voice), it->second, loop ? 1 : 0, gain);
}

void WebSoundOutput::stop(std::uint64_t voice) {
  js_sound_stop(js_voice(voice));
}

void WebSoundOutput::let_finish(std::uint64_t voice) {
  js_sound_let_finish(js_voice(voice));
}

void WebSoundOutput::set_gain(std::uint64_t voice, float gain) {
  js_sound_set_gain(js_voice(voice), gain);
}

void WebSoundOutput::rewind_once_only() {
  js_sound_rewind_once_only();
}

void WebSoundOutput::set_paused(bool paused) {
  js_sound_set_paused(paused ? 1 : 0);
}

}  // namespace ps
