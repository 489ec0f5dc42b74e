#include "engine/device.h"

#include "engine/log.h"
#include "engine/log_quote.h"

namespace ps {

namespace {

// Spaces, quotes and control characters never belong in an address and would let it pass for something else.
bool web_address(const std::string& url) {
  auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
  if (!starts("https://") && !starts("http://")) return false;
  for (std::size_t i = 0; i < url.size(); ++i)
    if (control_character_at(url, i) || url[i] == ' ' || url[i] == '"' || url[i] == '\'' || url[i] == '`')
      return false;
  return true;
}

}  // namespace

bool Device::open_url(const std::string& url) {
  if (!web_address(url)) {
    log_.error("refused to open " + quoted_for_log(url) +
               ": only http and https addresses without spaces, quotes or control characters are opened");
    return false;
  }
  opened_.push_back(url);
  if (opener_) opener_(url);
  return true;
}

}  // namespace ps
