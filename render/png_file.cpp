/*
 * Writes and reads whole pictures through libpng, one row at a time. Both directions open the
 * file, create libpng's two structs and set a jump point before any real work. On an error libpng
 * jumps back there, where the structs are freed and a PngError is thrown. The File handle closes
 * the file on return and on throw alike.
 */
#include "render/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace ps {

namespace {

// unique_ptr skips the deleter for a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File open(const std::filesystem::path& file, const char* mode) {
  File f(std::fopen(file.c_str(), mode));
  if (!f) throw PngError("cannot open " + file.string());
  return f;
}

}  // namespace

void write_png(const std::filesystem::path& file, const Picture& picture) {
  // The row loop below trusts the buffer's size, so a 2 × 3 picture must hold exactly 24 bytes.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() != static_cast<std::size_t>(picture.width * picture.height * 4))
    throw PngError("no picture to write to " + file.string());
  File f = open(file, "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // info is null when either creation failed; the destroy call copes with a null struct.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw PngError("out of memory writing " + file.string());
  }
  // setjmp returns 0 on the first pass and non-zero when libpng jumps back, so this block runs
  // only after an error.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw PngError("cannot write " + file.string());
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
               8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // A low level on zlib's scale of 0 to 9 trades some file size for speed.
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y)
    png_write_row(png, picture.rgba.data() + static_cast<std::ptrdiff_t>(y * picture.width * 4));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

Picture read_png(const std::filesystem::path& file) {
  File f = open(file, "rb");
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    throw PngError("out of memory reading " + file.string());
  }
  Picture pic;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw PngError(file.string() + " is not a readable PNG");
  }
  png_init_io(png, f.get());
  png_read_info(png, info);
  // These four steps turn palette, grey and 16-bit pixels into 8-bit RGBA, with alpha 255 where
  // the file has none. The buffer's four bytes per pixel depend on them, and they must be set
  // before png_read_update_info applies them.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  pic.width = static_cast<int>(png_get_image_width(png, info));
  pic.height = static_cast<int>(png_get_image_height(png, info));
  pic.rgba.resize(static_cast<std::size_t>(pic.width * pic.height * 4));
  for (int y = 0; y < pic.height; ++y)
    png_read_row(png, pic.rgba.data() + static_cast<std::ptrdiff_t>(y * pic.width * 4), nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return pic;
}

}  // namespace ps
