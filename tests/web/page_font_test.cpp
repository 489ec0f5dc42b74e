// The browser page's font (the committed one cut by pyftsubset to app/web/page_font_chars.txt, as the web
// build does) draws every character it keeps, and every character the content files hold, exactly as the
// whole font does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "engine/file_text.h"
#include "render/font_raster.h"
#include "tests/support/temp_path.h"

namespace ps::test {
namespace {

namespace fs = std::filesystem;

// The code points of "U+XXXX" and "U+XXXX-YYYY" items.
std::set<char32_t> kept_characters(const std::string& ranges) {
  std::set<char32_t> out;
  std::istringstream in(ranges);
  for (std::string item; in >> item;) {
    const auto dash = item.find('-');
    // Without a dash, find gives npos and the huge count makes substr run to the end of the item,
    // so "U+0041" reads "0041" and yields 0x41.
    const char32_t first = std::stoul(item.substr(2, dash - 2), nullptr, 16);
    const char32_t last = dash == std::string::npos ? first : std::stoul(item.substr(dash + 3), nullptr, 16);
    for (char32_t c = first; c <= last; ++c) out.insert(c);
  }
  return out;
}

// Handles code points up to U+FFFF, three bytes at most; a caller must not pass a higher one.
// U+20AC becomes e2 82 ac.
void append_utf8(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xc0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    s += static_cast<char>(0xe0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    s += static_cast<char>(0x80 | (c & 0x3f));
  }
}

TEST(PageFont, DrawsWhatItKeepsAndWhatTheContentWritesAsTheWholeFontDoes) {
  if (std::system("command -v pyftsubset >/dev/null 2>&1") != 0) GTEST_SKIP() << "fonttools is not installed";
  const std::string src = PS_SOURCE_DIR;
  const fs::path cut = test_temp_path("page_font") += ".ttf";
  // Layout features are dropped but hinting is kept, because the pixel comparison below needs
  // glyphs fitted to the grid as in the whole font.
  const std::string cmd = "pyftsubset '" + src + "/content/fonts/DejaVuSans-Bold.ttf' --unicodes-file='" +
                          src + "/app/web/page_font_chars.txt' --layout-features= --hinting --output-file='" +
                          cut.string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  FontRaster whole(read_whole_file(src + "/content/fonts/DejaVuSans-Bold.ttf").text);
  FontRaster page(read_whole_file(cut).text);
  // Guards against a subset that kept everything: a plain copy of the font would pass every
  // comparison below.
  EXPECT_LT(fs::file_size(cut) * 10, fs::file_size(src + "/content/fonts/DejaVuSans-Bold.ttf"));

  std::string kept;
  for (char32_t c : kept_characters(read_whole_file(src + "/app/web/page_font_chars.txt").text))
    if (c != 0x2028 && c != 0x2029) append_utf8(kept, c);
  // Each character of the content files once (UTF-8 sequences).
  std::set<std::string> written;
  // Looks only at JSON files directly in the folder, since this iterator does not descend into
  // subfolders.
  for (const auto& e : fs::directory_iterator(src + "/content"))
    if (e.path().extension() == ".json") {
      const std::string text = read_whole_file(e.path()).text;
      for (std::size_t i = 0, n = 0; i < text.size(); i += n) {
        // Counts the lead byte plus the continuation bytes (10xxxxxx) after it: for c3 a9, n ends
        // at 2. Starting at 1 keeps the outer loop moving even on a stray byte.
        for (n = 1; i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xc0) == 0x80;) ++n;
        if (text[i] != '\n') written.insert(text.substr(i, n));
      }
    }
  std::string content;
  for (const std::string& c : written) content += c;
  for (const std::string& text : {kept, content})
    for (int px : {14, 22, 40}) {
      // Each text is drawn whole rather than by character, so a changed advance shows up as well
      // as a changed glyph.
      const Picture a = whole.draw(text, px, 1200), b = page.draw(text, px, 1200);
      EXPECT_EQ(a.width, b.width) << px;
      EXPECT_EQ(a.height, b.height) << px;
      EXPECT_TRUE(a.rgba == b.rgba) << "the cut font draws differently at " << px << " px";
    }
  fs::remove(cut);
}

}  // namespace
}  // namespace ps::test
