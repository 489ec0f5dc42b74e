// The clip decoder, built as its own loadable module so that FFmpeg and everything it links are mapped
// only once a clip is prepared, never in a run that shows none.
#include <cmath>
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

// Turns decoded pictures into RGBA, keeping its converter from one picture to the next.
class RgbaConverter {
 public:
  void convert(const AVFrame& frame, std::vector<std::uint8_t>& rgba) {
    sws_.reset(sws_getCachedContext(sws_.release(), frame.width, frame.height,
                                    static_cast<AVPixelFormat>(frame.format), frame.width, frame.height,
                                    AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!sws_) throw ClipError("cannot convert its pixel format");
    rgba.resize(static_cast<std::size_t>(frame.width) * frame.height * 4);
    std::uint8_t* dst[4] = {rgba.data(), nullptr, nullptr, nullptr};
    int stride[4] = {frame.width * 4, 0, 0, 0};
    sws_scale(sws_.get(), frame.data, frame.linesize, 0, frame.height, dst, stride);
  }

 private:
  std::unique_ptr<SwsContext, ScaleFreer> sws_;
};

// The clip's video stream, decoded one frame at a time.
class ClipReader {
 public:
  explicit ClipReader(const std::string& path) {
    AVFormatContext* raw = nullptr;
    check(avformat_open_input(&raw, path.c_str(), nullptr, nullptr), "cannot open");
    fmt_.reset(raw);
    check(avformat_find_stream_info(fmt_.get(), nullptr), "cannot read its streams");
    const AVCodec* codec = nullptr;
    stream_ = av_find_best_stream(fmt_.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    check(stream_, "no video stream");
    dec_.reset(avcodec_alloc_context3(codec));
    if (!dec_) throw ClipError("out of memory");
    check(avcodec_parameters_to_context(dec_.get(), fmt_->streams[stream_]->codecpar),
          "bad codec parameters");
    // A small clip: one thread, not a frame buffer per core.
    dec_->thread_count = 1;
    check(avcodec_open2(dec_.get(), codec, nullptr), "cannot open its decoder");
    pkt_.reset(av_packet_alloc());
    if (!pkt_) throw ClipError("out of memory");
  }

  double duration() const {
    return fmt_->duration != AV_NOPTS_VALUE ? static_cast<double>(fmt_->duration) / AV_TIME_BASE : 0;
  }

  // The next frame into `frame`; false at the end of the clip.
  bool next(AVFrame& frame) {
    for (;;) {
      int err = avcodec_receive_frame(dec_.get(), &frame);
      if (err == AVERROR_EOF) return false;
      if (err != AVERROR(EAGAIN)) {
        check(err, "cannot decode");
        return true;
      }
      err = av_read_frame(fmt_.get(), pkt_.get());
      if (err == AVERROR_EOF) {
        check(avcodec_send_packet(dec_.get(), nullptr), "cannot decode");
        continue;
      }
      check(err, "cannot read");
      if (pkt_->stream_index == stream_) err = avcodec_send_packet(dec_.get(), pkt_.get());
      av_packet_unref(pkt_.get());
      check(err, "cannot decode");
    }
  }

  // Seconds from the clip's start to `frame`, the frame numbered `index`.
  double start_of(const AVFrame& frame, int index) {
    const AVStream& s = *fmt_->streams[stream_];
    if (frame.best_effort_timestamp == AV_NOPTS_VALUE) {
      const double rate = av_q2d(s.avg_frame_rate);
      return rate > 0 ? index / rate : 0;
    }
    if (index == 0) first_pts_ = frame.best_effort_timestamp;
    return static_cast<double>(frame.best_effort_timestamp - first_pts_) * av_q2d(s.time_base);
  }

 private:
  std::unique_ptr<AVFormatContext, FormatCloser> fmt_;
  int stream_ = -1;
  av::Codec dec_;
  av::Packet pkt_;
  std::int64_t first_pts_ = 0;
};

av::Frame new_frame() {
  av::Frame f(av_frame_alloc());
  if (!f) throw ClipError("out of memory");
  return f;
}

PreparedClip decode_first_frames(const std::string& path, int wanted) {
  ClipReader reader(path);
  PreparedClip clip;
  clip.duration = reader.duration();
  av::Frame frame = new_frame();
  RgbaConverter rgba;
  while (clip.frames_decoded < wanted && reader.next(*frame)) {
    if (clip.frames_decoded++ == 0) {
      clip.width = frame->width;
      clip.height = frame->height;
      rgba.convert(*frame, clip.first_frame_rgba);
    }
  }
  if (clip.frames_decoded == 0) throw ClipError("no frame could be decoded");
  return clip;
}

// Plays a clip: one frame shown, the next decoded ahead, so a frame is converted only once it is due.
class Stream : public ClipStream {
 public:
  explicit Stream(const std::string& path) : reader_(path), ahead_(new_frame()) {}

  const ClipFrame* frame_at(double seconds) override {
    try {
      for (;;) {
        if (!ahead_ready_ && !ended_) {
          ahead_ready_ = reader_.next(*ahead_);
          ended_ = !ahead_ready_;
          if (ahead_ready_) ahead_start_ = reader_.start_of(*ahead_, decoded_);
        }
        // The first frame shows from the start, whatever its time stamp.
        if (!ahead_ready_ || (decoded_ > 0 && ahead_start_ > seconds)) break;
        shown_.index = decoded_++;
        shown_.width = ahead_->width;
        shown_.height = ahead_->height;
        rgba_.convert(*ahead_, shown_.rgba);
        ahead_ready_ = false;
      }
    } catch (const ClipError&) {
      // A damaged frame ends the clip; the frame shown so far holds.
      ended_ = true;
      ahead_ready_ = false;
    }
    return decoded_ > 0 ? &shown_ : nullptr;
  }

 private:
  ClipReader reader_;
  av::Frame ahead_;
  bool ahead_ready_ = false, ended_ = false;
  double ahead_start_ = 0;
  int decoded_ = 0;
  ClipFrame shown_;
  RgbaConverter rgba_;
};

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

extern "C" ps::ClipStream* ps_open_clip(const char* path, std::string* error) {
  av_log_set_level(AV_LOG_QUIET);
  try {
    return new ps::Stream(path);
  } catch (const ps::ClipError& e) {
    *error = e.what();
    return nullptr;
  }
}
