// The one function the clip decoder module exports, looked up by name after the module is loaded.
#pragma once

#include <string>

#include "services/video_service.h"

// Opens the clip at `path` and decodes up to `wanted` frames into `clip`; false with the reason in `error`.
extern "C" bool ps_decode_clip(const char* path, int wanted, ps::PreparedClip* clip, std::string* error);

namespace ps {
inline constexpr const char* kDecodeClipSymbol = "ps_decode_clip";
using DecodeClip = decltype(&ps_decode_clip);
}  // namespace ps
