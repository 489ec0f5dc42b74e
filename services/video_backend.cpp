/*
 * Wraps a video service, or plain file access, in callables that take a clip name, join it to a
 * content folder they hold themselves, and report failure through `error`. Each one turns away an
 * irregular file before trying to open it.
 */
#include "services/video_backend.h"

#include <fstream>
#include <utility>

#include "engine/irregular_file.h"

namespace ps {

namespace {

// A FIFO or a device where the clip should be would block or never end: it is refused by name.
bool irregular(const std::filesystem::path& file, std::string& error) {
  if (!is_irregular_file(file)) return false;
  error = file.string() + " is not a regular file";
  return true;
}

}  // namespace

VideoPlayer::Backend video_player_backend(VideoService& video, std::filesystem::path content_dir) {
  // The folder is moved into the closure, but the service is held by reference.
  return [&video, dir = std::move(content_dir)](const std::string& clip, std::string& error) {
    const std::filesystem::path file = dir / clip;
    return !irregular(file, error) && video.prepare(file.string(), error).has_value();
  };
}

ClipOpener clip_opener(VideoService& video, std::filesystem::path content_dir) {
  return [&video, dir = std::move(content_dir)](const std::string& clip,
                                                std::string& error) -> std::unique_ptr<ClipStream> {
    const std::filesystem::path file = dir / clip;
    if (irregular(file, error)) return nullptr;
    return video.open(file.string(), error);
  };
}

VideoPlayer::Backend readable_clip_backend(std::filesystem::path content_dir) {
  return [dir = std::move(content_dir)](const std::string& clip, std::string& error) {
    const std::filesystem::path file = dir / clip;
    if (irregular(file, error)) return false;
    // Opening is the whole test: the temporary stream closes at once and no content is checked, so
    // a file that could not be decoded still counts as ready.
    if (std::ifstream(file, std::ios::binary)) return true;
    error = file.string() + ": cannot be read";
    return false;
  };
}

}  // namespace ps
