/*
 * Turns a measuring script's output into named figures, or into a skip reason when the text does
 * not begin with the expected figure.
 */
#include "bench/figures.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace ps::bench {

Measured read_figures(const std::filesystem::path& file, const std::string& first_figure) {
  std::ifstream in(file);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  Measured m;
  if (text.rfind(first_figure, 0) != 0) {
    m.skipped = text.empty() ? "no output" : text.substr(0, text.find('\n'));
    if (m.skipped.rfind("skip ", 0) == 0) m.skipped = m.skipped.substr(5);
    return m;
  }
  std::istringstream words(text);
  std::string name;
  double v = 0;
  // Reading stops at the first pair that does not parse, keeping the figures before it.
  while (words >> name >> v)
    if (v >= 0) m.figures[name] = v;
  return m;
}

}  // namespace ps::bench
