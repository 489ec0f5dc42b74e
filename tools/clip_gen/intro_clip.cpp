#include "tools/clip_gen/intro_clip.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include "services/av_handles.h"

namespace ps::gen {

namespace {

void check(int err, const char* what) {
  if (err < 0) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(err, buf, sizeof buf);
    throw std::runtime_error(std::string("intro clip: ") + what + ": " + buf);
  }
}

struct Rgb {
  float r, g, b;
};

// One picture of the intro: sky, track, a runner dashing across and a bar sweeping over the track.
Rgb pixel(int x, int y, int frame) {
  float t = float(frame) / float(kClipFrames);
  float u = float(x) / kClipWidth, v = float(y) / kClipHeight;
  Rgb c = v < 0.6f ? Rgb{0.35f + 0.3f * v, 0.55f + 0.3f * v, 0.95f} : Rgb{0.3f, 0.3f, 0.34f};
  if (v > 0.6f && std::fmod(u * 8 + t * 6, 1.0f) < 0.08f) c = {0.9f, 0.9f, 0.9f};  // lane marks sliding by
  float runner_x = -0.1f + 1.2f * t;
  if (std::fabs(u - runner_x) < 0.03f && v > 0.42f && v < 0.7f) c = {0.95f, 0.35f, 0.2f};
  float angle = t * 2 * 3.14159265f * 1.5f;
  float px = u - 0.6f, py = (v - 0.3f) * kClipHeight / kClipWidth;
  float along = px * std::cos(angle) + py * std::sin(angle),
        across = -px * std::sin(angle) + py * std::cos(angle);
  if (std::fabs(across) < 0.012f && std::fabs(along) < 0.2f) c = {0.9f, 0.2f, 0.15f};
  return c;
}

void draw(AVFrame& f, int frame) {
  for (int y = 0; y < kClipHeight; ++y)
    for (int x = 0; x < kClipWidth; ++x) {
      Rgb c = pixel(x, y, frame);
      float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
      f.data[0][y * f.linesize[0] + x] = static_cast<std::uint8_t>(16 + 219 * luma);
      if (x % 2 == 0 && y % 2 == 0) {
        float cb = (c.b - luma) * 0.564f, cr = (c.r - luma) * 0.713f;
        f.data[1][(y / 2) * f.linesize[1] + x / 2] = static_cast<std::uint8_t>(128 + 224 * cb);
        f.data[2][(y / 2) * f.linesize[2] + x / 2] = static_cast<std::uint8_t>(128 + 224 * cr);
      }
    }
}

struct Output {
  AVFormatContext* fmt = nullptr;
  ~Output() {
    if (!fmt) return;
    if (fmt->pb) avio_closep(&fmt->pb);
    avformat_free_context(fmt);
  }
};

void drain(AVCodecContext& enc, AVFormatContext& fmt, AVStream& stream, AVPacket& pkt) {
  for (;;) {
    int err = avcodec_receive_packet(&enc, &pkt);
    if (err == AVERROR(EAGAIN) || err == AVERROR_EOF) return;
    check(err, "encoding");
    av_packet_rescale_ts(&pkt, enc.time_base, stream.time_base);
    pkt.stream_index = stream.index;
    check(av_interleaved_write_frame(&fmt, &pkt), "writing");
  }
}

}  // namespace

void write_intro_clip(const std::filesystem::path& file) {
  av_log_set_level(AV_LOG_ERROR);
  Output out;
  // The browser's own decoders take VP8 in WebM; the game's FFmpeg takes either.
  const bool web = file.extension() == ".webm";
  check(avformat_alloc_output_context2(&out.fmt, nullptr, web ? "webm" : "mp4", file.string().c_str()),
        "choosing the container");
  out.fmt->flags |= AVFMT_FLAG_BITEXACT;
  const AVCodec* codec = avcodec_find_encoder(web ? AV_CODEC_ID_VP8 : AV_CODEC_ID_MPEG4);
  if (!codec) throw std::runtime_error(web ? "intro clip: no VP8 encoder" : "intro clip: no MPEG-4 encoder");
  AVStream* stream = avformat_new_stream(out.fmt, nullptr);
  if (!stream) throw std::runtime_error("intro clip: out of memory");
  av::Codec enc(avcodec_alloc_context3(codec));
  if (!enc) throw std::runtime_error("intro clip: out of memory");
  enc->width = kClipWidth;
  enc->height = kClipHeight;
  enc->pix_fmt = AV_PIX_FMT_YUV420P;
  enc->time_base = {1, kClipFps};
  enc->framerate = {kClipFps, 1};
  enc->gop_size = 12;
  enc->bit_rate = 200000;
  enc->thread_count = 1;
  enc->flags |= AV_CODEC_FLAG_BITEXACT;
  if (out.fmt->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  check(avcodec_open2(enc.get(), codec, nullptr), "opening the encoder");
  check(avcodec_parameters_from_context(stream->codecpar, enc.get()), "stream parameters");
  stream->time_base = enc->time_base;
  check(avio_open(&out.fmt->pb, file.string().c_str(), AVIO_FLAG_WRITE), "opening the file");
  check(avformat_write_header(out.fmt, nullptr), "writing the header");

  av::Frame frame(av_frame_alloc());
  av::Packet pkt(av_packet_alloc());
  if (!frame || !pkt) throw std::runtime_error("intro clip: out of memory");
  frame->format = enc->pix_fmt;
  frame->width = kClipWidth;
  frame->height = kClipHeight;
  check(av_frame_get_buffer(frame.get(), 0), "frame buffer");
  for (int i = 0; i < kClipFrames; ++i) {
    check(av_frame_make_writable(frame.get()), "frame buffer");
    draw(*frame, i);
    frame->pts = i;
    check(avcodec_send_frame(enc.get(), frame.get()), "encoding");
    drain(*enc, *out.fmt, *stream, *pkt);
  }
  check(avcodec_send_frame(enc.get(), nullptr), "encoding");
  drain(*enc, *out.fmt, *stream, *pkt);
  check(av_write_trailer(out.fmt), "writing the trailer");
}

}  // namespace ps::gen
