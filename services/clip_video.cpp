#include "services/clip_video.h"

#include <filesystem>

#include "engine/file_text.h"
#include "services/clip_file.h"

namespace ps {

namespace {

// The whole file, checked as a clip; throws ClipFormatError with the reason.
ClipFile read_clip(const std::string& path) {
  FileText file = read_whole_file(path, ClipVideo::kMaxFileBytes);
  if (file.failure == FileText::Failure::TooLarge) throw ClipFormatError(file.reason);
  if (!file.ok()) throw ClipFormatError("cannot open: " + file.reason);
  return ClipFile(std::move(file.text));
}

// Plays a clip: frame i shows from i / fps seconds, each decoded once it is due.
class Stream : public ClipStream {
 public:
  explicit Stream(ClipFile clip) : clip_(std::move(clip)) {}

  const ClipFrame* frame_at(double seconds) override {
    try {
      // The first frame shows from the start, whatever the time asked.
      while (clip_.next_index() < clip_.frame_count() &&
             (clip_.next_index() == 0 || clip_.next_index() <= seconds * clip_.fps())) {
        const int index = clip_.next_index();
        clip_.next(shown_.rgba);
        shown_.index = index;
        shown_.width = clip_.width();
        shown_.height = clip_.height();
        shown_ready_ = true;
      }
    } catch (const ClipFormatError&) {
      // A damaged frame ends the clip; the frame shown so far holds.
    }
    return shown_ready_ ? &shown_ : nullptr;
  }

 private:
  ClipFile clip_;
  ClipFrame shown_;
  bool shown_ready_ = false;
};

}  // namespace

std::optional<PreparedClip> ClipVideo::prepare(const std::string& path, std::string& error) {
  try {
    ClipFile clip = read_clip(path);
    PreparedClip prepared;
    prepared.width = clip.width();
    prepared.height = clip.height();
    prepared.duration = clip.duration();
    std::vector<std::uint8_t> rgba;
    while (prepared.frames_decoded < kFramesToPrepare && clip.next(rgba))
      if (prepared.frames_decoded++ == 0) prepared.first_frame_rgba = rgba;
    return prepared;
  } catch (const ClipFormatError& e) {
    error = e.what();
    return std::nullopt;
  }
}

std::unique_ptr<ClipStream> ClipVideo::open(const std::string& path, std::string& error) {
  try {
    return std::make_unique<Stream>(read_clip(path));
  } catch (const ClipFormatError& e) {
    error = e.what();
    return nullptr;
  }
}

}  // namespace ps
