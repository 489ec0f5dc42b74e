// Connects the engine's video players, and what shows their clips, to a video service; clips are named
// relative to the content folder.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/video_player.h"
#include "services/video_service.h"

namespace ps {

// The service must outlive every player that prepares through the backend.
VideoPlayer::Backend video_player_backend(VideoService& video, std::filesystem::path content_dir);
// Opens a scene's clip, named as in its video player, to be played; null with the reason when it cannot be.
using ClipOpener = std::function<std::unique_ptr<ClipStream>(const std::string& clip, std::string& error)>;
ClipOpener clip_opener(VideoService& video, std::filesystem::path content_dir);
// Where nothing shows clips: a clip is ready once its file can be read; nothing is decoded.
VideoPlayer::Backend readable_clip_backend(std::filesystem::path content_dir);

}  // namespace ps
