/*
 * Runs a table of addresses through Device::open_url and checks what reaches the opener and what
 * reaches the log. Each row gets a fresh Log and Device, with one lambda collecting log lines and
 * another collecting addresses in place of a real opener. An accepted address must arrive
 * unchanged and log nothing; a refused one must leave the opener and opened_urls() empty and
 * produce a single error line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/log.h"

namespace ps {
namespace {

// Which addresses open, and what one refusal writes: always exactly one line, whatever the address holds.
TEST(OpenUrl, OnlyPlainWebAddressesOpenAndARefusalIsOneEscapedLine) {
  struct Case {
    std::string url;
    bool opens;
    std::string logged;  // the quoted address in the refusal
  } cases[] = {
      {"https://example.org/more?id=1&x=%20", true, ""},
      {"http://example.org/", true, ""},
      {"https://example.org/caf\xC3\xA9", true, ""},
      {"file:///etc/passwd", false, R"("file:///etc/passwd")"},
      {"HTTPS://example.org", false, R"("HTTPS://example.org")"},
      {"https://example.org/a b", false, R"("https://example.org/a b")"},
      {"https://example.org/\"q\\", false, R"("https://example.org/\"q\\")"},
      {"https://x\nerror: forged line", false, R"("https://x\nerror: forged line")"},
      {"https://x\r\tz", false, R"("https://x\r\tz")"},
      {std::string("https://x\0y", 11), false, R"("https://x\x00y")"},
      {"https://x\x1b[2Jy", false, R"("https://x\x1B[2Jy")"},
      {"https://x\x7fy", false, R"("https://x\x7Fy")"},
      {"https://x\xC2\x85y", false, R"("https://x\u0085y")"},
      {"ftp://x\n", false, R"("ftp://x\n")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged.empty() ? c.url : c.logged);
    Log log;
    std::vector<LogLine> lines;
    const Connection heard1 = log.add_listener([&](const LogLine& l) { lines.push_back(l); });
    Device device(log);
    std::vector<std::string> handed;
    device.set_url_opener([&](const std::string& u) { handed.push_back(u); });
    EXPECT_EQ(device.open_url(c.url), c.opens);
    if (c.opens) {
      EXPECT_EQ(handed, std::vector<std::string>{c.url});
      EXPECT_TRUE(lines.empty());
      continue;
    }
    EXPECT_TRUE(handed.empty());
    EXPECT_TRUE(device.opened_urls().empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    // rfind from position 0 can match only at the start, so this is a prefix test; the reason
    // after the colon stays free.
    EXPECT_EQ(lines[0].text.rfind("refused to open " + c.logged + ": ", 0), 0u) << lines[0].text;
    // Where char is signed, bytes from 0x80 up are negative and would fail this check without the
    // cast.
    for (char ch : lines[0].text) EXPECT_GE(static_cast<unsigned char>(ch), 0x20u) << lines[0].text;
  }
}

}  // namespace
}  // namespace ps
