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

// The decoder module's entry points, loaded on first use and kept: the build's own copy, else the
// installed one.
struct Module {
  DecodeClip decode = nullptr;
  OpenClip open = nullptr;
  std::string failure;
};

template <class Function>
Function entry(void* module, const char* name) {
  // A data pointer from dlsym becomes a function pointer bit for bit, as POSIX allows.
  void* symbol = dlsym(module, name);
  Function f = nullptr;
  std::memcpy(&f, &symbol, sizeof f);
  return f;
}

Module load_module() {
  std::error_code ec;
  const auto program_dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  const std::string installed = (program_dir / PS_CLIP_DECODER_INSTALLED).string();
  for (const std::string& file : {std::string(PS_CLIP_DECODER), installed}) {
    if (void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      Module m{entry<DecodeClip>(module, kDecodeClipSymbol), entry<OpenClip>(module, kOpenClipSymbol), {}};
      if (m.decode && m.open) return m;
    }
  }
  const char* why = dlerror();
  return {nullptr, nullptr, std::string("the clip decoder cannot be loaded: ") + (why ? why : "not found")};
}

// Loaded once, whichever thread asks first.
const Module& decoder_module() {
  static const Module m = load_module();
  return m;
}

}  // namespace

std::optional<PreparedClip> FfmpegVideo::prepare(const std::string& path, std::string& error) {
  const Module& m = decoder_module();
  if (!m.decode) {
    error = m.failure;
    return std::nullopt;
  }
  PreparedClip clip;
  if (!m.decode(path.c_str(), kFramesToPrepare, &clip, &error)) return std::nullopt;
  return clip;
}

std::unique_ptr<ClipStream> FfmpegVideo::open(const std::string& path, std::string& error) {
  const Module& m = decoder_module();
  if (!m.open) {
    error = m.failure;
    return nullptr;
  }
  return std::unique_ptr<ClipStream>(m.open(path.c_str(), &error));
}

}  // namespace ps
