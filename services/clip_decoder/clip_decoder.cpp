// The clip decoder, built as its own loadable module so that FFmpeg and everything it links are mapped
// only once a clip is prepared, never in a run that shows none.
#include <memory>
#include <stdexcept>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "services/av_handles.h"
#include "services/clip_decoder/clip_decoder_entry.h"

namespace ps {
namespace {

struct ClipError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string av_message(int err) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(err, buf, sizeof buf);
  return buf;
}

void check(int err, const char* what) {
  if (err < 0) throw ClipError(std::string(what) + ": " + av_message(err));
}

struct FormatCloser {
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct ScaleFreer {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};

std::vector<std::uint8_t> to_rgba(const AVFrame& frame) {
  std::unique_ptr<SwsContext, ScaleFreer> sws(
      sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), frame.width,
                     frame.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!sws) throw ClipError("cannot convert its pixel format");
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(frame.width) * frame.height * 4);
  std::uint8_t* dst[4] = {rgba.data(), nullptr, nullptr, nullptr};
  int stride[4] = {frame.width * 4, 0, 0, 0};
  sws_scale(sws.get(), frame.data, frame.linesize, 0, frame.height, dst, stride);
  return rgba;
}

PreparedClip decode_first_frames(const std::string& path, int wanted) {
  AVFormatContext* raw = nullptr;
  check(avformat_open_input(&raw, path.c_str(), nullptr, nullptr), "cannot open");
  std::unique_ptr<AVFormatContext, FormatCloser> fmt(raw);
  check(avformat_find_stream_info(fmt.get(), nullptr), "cannot read its streams");
  const AVCodec* codec = nullptr;
  int stream = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  check(stream, "no video stream");
  av::Codec dec(avcodec_alloc_context3(codec));
  if (!dec) throw ClipError("out of memory");
  check(avcodec_parameters_to_context(dec.get(), fmt->streams[stream]->codecpar), "bad codec parameters");
  // A few frames of a small clip: one thread, not a frame buffer per core.
  dec->thread_count = 1;
  check(avcodec_open2(dec.get(), codec, nullptr), "cannot open its decoder");

  PreparedClip clip;
  if (fmt->duration != AV_NOPTS_VALUE) clip.duration = static_cast<double>(fmt->duration) / AV_TIME_BASE;
  av::Packet pkt(av_packet_alloc());
  av::Frame frame(av_frame_alloc());
  if (!pkt || !frame) throw ClipError("out of memory");

  auto drain = [&] {
    while (clip.frames_decoded < wanted) {
      int err = avcodec_receive_frame(dec.get(), frame.get());
      if (err == AVERROR(EAGAIN) || err == AVERROR_EOF) return;
      check(err, "cannot decode");
      if (clip.frames_decoded++ == 0) {
        clip.width = frame->width;
        clip.height = frame->height;
        clip.first_frame_rgba = to_rgba(*frame);
      }
    }
  };
  bool flushed = false;
  while (clip.frames_decoded < wanted && !flushed) {
    int err = av_read_frame(fmt.get(), pkt.get());
    if (err == AVERROR_EOF) {
      check(avcodec_send_packet(dec.get(), nullptr), "cannot decode");
      flushed = true;
    } else {
      check(err, "cannot read");
      if (pkt->stream_index == stream) err = avcodec_send_packet(dec.get(), pkt.get());
      av_packet_unref(pkt.get());
      check(err, "cannot decode");
    }
    drain();
  }
  if (clip.frames_decoded == 0) throw ClipError("no frame could be decoded");
  return clip;
}

}  // namespace

}  // namespace ps

extern "C" bool ps_decode_clip(const char* path, int wanted, ps::PreparedClip* clip, std::string* error) {
  // Failures reach the game's log through the caller; the library's own lines would only repeat them.
  av_log_set_level(AV_LOG_QUIET);
  try {
    *clip = ps::decode_first_frames(path, wanted);
    return true;
  } catch (const ps::ClipError& e) {
    *error = e.what();
    return false;
  }
}
