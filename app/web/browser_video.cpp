/*
 * Plays clips through video elements in the page, using the .webm file beside the requested path.
 * `open` checks that the file can be read, gets an id from the page and wraps it in a
 * `BrowserClip`, which closes that id when destroyed. Each `frame_at` call asks the page for the
 * current picture and copies the pixels only when its index has changed.
 */
#include "app/web/browser_video.h"

#include <emscripten.h>

#include <filesystem>
#include <fstream>

// page.js keeps one video element per clip opened; a picture is copied into the module's memory.
EM_JS(int, js_clip_open, (const char* path), { return Module.psClipOpen(UTF8ToString(path)); });
EM_JS(void, js_clip_close, (int id), { Module.psClipClose(id); });
EM_JS(int, js_clip_frame, (int id, double seconds, int* size),
      { return Module.psClipFrame(id, seconds, size); });
EM_JS(void, js_clip_pixels, (int id, unsigned char* into), { Module.psClipPixels(id, into); });

namespace ps {

namespace {

std::string web_form(const std::string& path) {
  // Replaces the last extension, so intro.mp4 becomes intro.webm.
  return std::filesystem::path(path).replace_extension(".webm").string();
}

class BrowserClip : public ClipStream {
 public:
  explicit BrowserClip(int id) : id_(id) {}
  ~BrowserClip() override { js_clip_close(id_); }
  // A copy would close the same id twice.
  BrowserClip(const BrowserClip&) = delete;
  BrowserClip& operator=(const BrowserClip&) = delete;

  // The element plays on its own clock, kept near the game's; the picture it shows now is the frame.
  const ClipFrame* frame_at(double seconds) override {
    int size[2] = {0, 0};
    const int index = js_clip_frame(id_, seconds, size);
    // With no picture from the page the last one is kept; null is returned only before the first.
    if (index < 0) return frame_.index < 0 ? nullptr : &frame_;
    if (index == frame_.index) return &frame_;
    frame_.index = index;
    frame_.width = size[0];
    frame_.height = size[1];
    // Sized before the copy, since the page writes straight into this buffer at four bytes a
    // pixel.
    frame_.rgba.resize(static_cast<std::size_t>(size[0]) * static_cast<std::size_t>(size[1]) * 4);
    js_clip_pixels(id_, frame_.rgba.data());
    return &frame_;
  }

 private:
  int id_;
  ClipFrame frame_{-1, 0, 0, {}};
};

}  // namespace

std::optional<PreparedClip> BrowserVideo::prepare(const std::string& path, std::string& error) {
  // Only tests that the file opens; nothing is converted.
  if (std::ifstream(web_form(path), std::ios::binary)) return PreparedClip{};
  error = web_form(path) + ": cannot be read";
  return std::nullopt;
}

std::unique_ptr<ClipStream> BrowserVideo::open(const std::string& path, std::string& error) {
  if (!prepare(path, error)) return nullptr;
  const int id = js_clip_open(web_form(path).c_str());
  if (id < 0) {
    error = web_form(path) + ": the browser cannot play it";
    return nullptr;
  }
  return std::make_unique<BrowserClip>(id);
}

}  // namespace ps
