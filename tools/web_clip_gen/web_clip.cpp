/*
 * Encodes the generated intro picture as a VP8 video in a WebM file through FFmpeg's libraries.
 * The container, stream and encoder are set up first, and the header is written before any packet.
 * Each frame is then drawn, sent to the encoder and its finished packets drained to the file; a
 * final flush and the trailer complete it. Failures are thrown as exceptions, and the owning types
 * release the FFmpeg objects on the way out.
 */
#include "tools/web_clip_gen/web_clip.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "tools/clip_gen/intro_picture.h"

namespace ps::gen {

namespace {

// FFmpeg reports errors as negative numbers; zero and positive results count as success, which
// matters for avformat_write_header, as it may return 1.
void check(int err, const char* what) {
  if (err < 0) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(err, buf, sizeof buf);
    throw std::runtime_error(std::string("web clip: ") + what + ": " + buf);
  }
}

struct CodecFreer {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};

// Owns the container and its open file. The file is closed before the context is freed, since the
// context holds the only pointer to it; streams are freed along with the context.
struct Output {
  AVFormatContext* fmt = nullptr;
  ~Output() {
    if (!fmt) return;
    if (fmt->pb) avio_closep(&fmt->pb);
    avformat_free_context(fmt);
  }
};

// Fills the three planes of a YUV 4:2:0 frame in limited range. With channels from 0 to 1, black
// gives luma 16 and white about 235, and grey keeps both chroma values near 128. Rows are stepped
// by linesize, which may be wider than the picture.
void draw(AVFrame& f, int frame) {
  for (int y = 0; y < kClipHeight; ++y)
    for (int x = 0; x < kClipWidth; ++x) {
      Rgb c = intro_pixel(x, y, frame);
      float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
      f.data[0][y * f.linesize[0] + x] = static_cast<std::uint8_t>(16 + 219 * luma);
      // Chroma has half the size each way; each 2×2 block takes its value from its top-left pixel,
      // with no averaging.
      if (x % 2 == 0 && y % 2 == 0) {
        float cb = (c.b - luma) * 0.564f, cr = (c.r - luma) * 0.713f;
        f.data[1][(y / 2) * f.linesize[1] + x / 2] = static_cast<std::uint8_t>(128 + 224 * cb);
        f.data[2][(y / 2) * f.linesize[2] + x / 2] = static_cast<std::uint8_t>(128 + 224 * cr);
      }
    }
}

void drain(AVCodecContext& enc, AVFormatContext& fmt, AVStream& stream, AVPacket& pkt) {
  for (;;) {
    int err = avcodec_receive_packet(&enc, &pkt);
    // EAGAIN means the encoder wants another frame, EOF that a flush has finished; neither is an
    // error.
    if (err == AVERROR(EAGAIN) || err == AVERROR_EOF) return;
    check(err, "encoding");
    // Writing the header may change the stream's time base, so timestamps are converted to the
    // value it holds now. The write takes over the packet's data and leaves pkt blank for the next
    // round.
    av_packet_rescale_ts(&pkt, enc.time_base, stream.time_base);
    pkt.stream_index = stream.index;
    check(av_interleaved_write_frame(&fmt, &pkt), "writing");
  }
}

}  // namespace

void write_web_clip(const std::filesystem::path& file) {
  av_log_set_level(AV_LOG_ERROR);
  Output out;
  check(avformat_alloc_output_context2(&out.fmt, nullptr, "webm", file.string().c_str()),
        "choosing the container");
  out.fmt->flags |= AVFMT_FLAG_BITEXACT;
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_VP8);
  if (!codec) throw std::runtime_error("web clip: no VP8 encoder");
  AVStream* stream = avformat_new_stream(out.fmt, nullptr);
  if (!stream) throw std::runtime_error("web clip: out of memory");
  std::unique_ptr<AVCodecContext, CodecFreer> enc(avcodec_alloc_context3(codec));
  if (!enc) throw std::runtime_error("web clip: out of memory");
  enc->width = kClipWidth;
  enc->height = kClipHeight;
  enc->pix_fmt = AV_PIX_FMT_YUV420P;
  enc->time_base = {1, kClipFps};
  enc->framerate = {kClipFps, 1};
  enc->gop_size = 12;
  enc->bit_rate = 200000;
  // A single thread, together with the bit-exact flags, keeps the output from depending on the
  // machine's core count.
  enc->thread_count = 1;
  enc->flags |= AV_CODEC_FLAG_BITEXACT;
  // Must be set before the encoder is opened, as must all the settings above.
  if (out.fmt->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  check(avcodec_open2(enc.get(), codec, nullptr), "opening the encoder");
  // Copied after opening, because opening can fill in parameters the container needs.
  check(avcodec_parameters_from_context(stream->codecpar, enc.get()), "stream parameters");
  stream->time_base = enc->time_base;
  check(avio_open(&out.fmt->pb, file.string().c_str(), AVIO_FLAG_WRITE), "opening the file");
  check(avformat_write_header(out.fmt, nullptr), "writing the header");

  std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
  std::unique_ptr<AVPacket, PacketFreer> pkt(av_packet_alloc());
  if (!frame || !pkt) throw std::runtime_error("web clip: out of memory");
  frame->format = enc->pix_fmt;
  frame->width = kClipWidth;
  frame->height = kClipHeight;
  check(av_frame_get_buffer(frame.get(), 0), "frame buffer");
  for (int i = 0; i < kClipFrames; ++i) {
    // The encoder may still hold a reference to the last frame's buffer; this gives a fresh one in
    // that case, so drawing can't alter a picture not yet encoded.
    check(av_frame_make_writable(frame.get()), "frame buffer");
    draw(*frame, i);
    // Counted in the encoder's time base, so frame i is shown at i / kClipFps seconds.
    frame->pts = i;
    check(avcodec_send_frame(enc.get(), frame.get()), "encoding");
    drain(*enc, *out.fmt, *stream, *pkt);
  }
  // A null frame starts the flush; without it, frames still held in the encoder would be missing
  // from the end of the clip.
  check(avcodec_send_frame(enc.get(), nullptr), "encoding");
  drain(*enc, *out.fmt, *stream, *pkt);
  check(av_write_trailer(out.fmt), "writing the trailer");
}

}  // namespace ps::gen
