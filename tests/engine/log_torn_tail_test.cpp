// A log whose last line was torn (a full disk, a crash) is cut back to its last whole line at the next
// start, so this run's header starts a line of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/file_text.h"
#include "engine/log_file.h"
#include "tests/support/temp_path.h"

namespace ps {
namespace {

struct TornLog {
  const char* name;
  std::string before;
  std::string after;    // the file once the next run's header is written
  std::size_t reports;  // lines said about it
};

TEST(LogTornTail, IsCutAtTheNextStartAndTheHeaderStartsALine) {
  const std::string unterminated(70 << 10, 'x');  // no line end anywhere near: nothing to cut back to
  const TornLog cases[] = {
      {"whole lines", "[1.000] a\n", "[1.000] a\n--- run\n", 0},
      {"torn", "[1.000] a\n[2.000] runner 0 se", "[1.000] a\n--- run\n", 1},
      {"empty", "", "--- run\n", 0},
      {"one long unterminated line", unterminated, unterminated + "\n--- run\n", 0},
  };
  const std::filesystem::path file = test::test_temp_path("torn_log") / "pathsprint.log";
  std::filesystem::create_directories(file.parent_path());
  for (const TornLog& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.before;
    std::vector<std::string> said;
    {
      LogFile log(file, 4u << 20, "--- run", [&](const std::string& line) { said.push_back(line); });
    }
    EXPECT_EQ(read_whole_file(file).text, c.after);
    ASSERT_EQ(said.size(), c.reports);
    for (const std::string& line : said)
      EXPECT_NE(line.find("ended in a torn line; its 19 bytes are cut"), std::string::npos) << line;
  }
  std::filesystem::remove_all(file.parent_path());
}

}  // namespace
}  // namespace ps
