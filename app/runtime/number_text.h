// Numbers read and written the same way under any process locale: a decimal comma must not reach scripts,
// the command line, the console or JSON.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ps {

// The whole of TEXT as a finite number ("1.5", "-2", "1e3"); nullopt for anything else.
std::optional<double> read_number(std::string_view text);
// V with DECIMALS digits after the point, as printf's %.Nf in the "C" locale.
std::string fixed_number(double v, int decimals);
// The shortest text that reads back as V exactly.
std::string exact_number(double v);

}  // namespace ps
