// The functions the clip decoder module exports, looked up by name after the module is loaded.
#pragma once

#include <string>

#include "services/video_service.h"

// Opens the clip at `path` and decodes up to `wanted` frames into `clip`; false with the reason in `error`.
extern "C" bool ps_decode_clip(const char* path, int wanted, ps::PreparedClip* clip, std::string* error);
// Opens the clip at `path` to be played (the caller owns the stream); null with the reason in `error`.
extern "C" ps::ClipStream* ps_open_clip(const char* path, std::string* error);

namespace ps {
inline constexpr const char* kDecodeClipSymbol = "ps_decode_clip";
inline constexpr const char* kOpenClipSymbol = "ps_open_clip";
using DecodeClip = decltype(&ps_decode_clip);
using OpenClip = decltype(&ps_open_clip);
}  // namespace ps
