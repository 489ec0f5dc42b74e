// Outside text quoted for one log line: control characters are escaped, so it cannot start a line of its own.
#pragma once

#include <string>
#include <string_view>

namespace ps {

// "text" with \" \\ \n \r \t, \xNN for the other C0 controls and DEL, \u00NN for UTF-8 encoded C1 controls.
std::string quoted_for_log(std::string_view text);

// A C0 control, DEL, or the first byte of a UTF-8 encoded C1 control at `at`.
bool control_character_at(std::string_view text, std::size_t at);

}  // namespace ps
