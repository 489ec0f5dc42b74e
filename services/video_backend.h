// Connects the engine's video players to a video service; clips are named relative to the content folder.
#pragma once

#include <filesystem>

#include "engine/video_player.h"
#include "services/video_service.h"

namespace ps {

// The service must outlive every player that prepares through the backend.
VideoPlayer::Backend video_player_backend(VideoService& video, std::filesystem::path content_dir);

}  // namespace ps
