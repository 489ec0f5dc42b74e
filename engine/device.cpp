#include "engine/device.h"

#include "engine/log.h"

namespace ps {

bool Device::open_url(const std::string& url) {
  auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
  bool ok =
      (starts("https://") || starts("http://")) && url.find_first_of(" \t\r\n\"'`") == std::string::npos;
  if (!ok) {
    log_.error("refused to open \"" + url + "\": only http and https addresses are opened");
    return false;
  }
  opened_.push_back(url);
  if (opener_) opener_(url);
  return true;
}

}  // namespace ps
