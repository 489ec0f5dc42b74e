// The true length of an Ogg Opus file, so a loop on the page wraps at the last real sample, not at the
// padding a decoder may leave after it.
#pragma once

#include <optional>
#include <string_view>

namespace ps {

// Seconds from the last page's granule position less the header's pre-skip (Opus counts at 48 kHz whatever
// the input's rate); nullopt when `bytes` are not an Ogg Opus stream.
std::optional<double> ogg_opus_seconds(std::string_view bytes);

}  // namespace ps
