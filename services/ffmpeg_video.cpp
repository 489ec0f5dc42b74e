#include "services/ffmpeg_video.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>

#include "services/clip_decoder/clip_decoder_entry.h"

#ifndef PS_CLIP_DECODER
#define PS_CLIP_DECODER "libps_clip_decoder.so"
#endif
#ifndef PS_CLIP_DECODER_INSTALLED
#define PS_CLIP_DECODER_INSTALLED "../lib/pathsprint/libps_clip_decoder.so"
#endif

namespace ps {

namespace {

// The decoder module, loaded on first use and kept: the build's own copy, else the installed one.
DecodeClip decoder(std::string& error) {
  static DecodeClip decode = nullptr;
  static std::string failure;
  if (decode || !failure.empty()) {
    error = failure;
    return decode;
  }
  std::error_code ec;
  const auto program_dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  const std::string installed = (program_dir / PS_CLIP_DECODER_INSTALLED).string();
  for (const std::string& file : {std::string(PS_CLIP_DECODER), installed}) {
    if (void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      // A data pointer from dlsym becomes a function pointer bit for bit, as POSIX allows.
      void* symbol = dlsym(module, kDecodeClipSymbol);
      std::memcpy(&decode, &symbol, sizeof decode);
      if (decode) return decode;
    }
  }
  const char* why = dlerror();
  failure = std::string("the clip decoder cannot be loaded: ") + (why ? why : "not found");
  error = failure;
  return nullptr;
}

}  // namespace

std::optional<PreparedClip> FfmpegVideo::prepare(const std::string& path, std::string& error) {
  DecodeClip decode = decoder(error);
  if (!decode) return std::nullopt;
  PreparedClip clip;
  if (!decode(path.c_str(), kFramesToPrepare, &clip, &error)) return std::nullopt;
  return clip;
}

}  // namespace ps
