/*
 * Keeps open ads in a list, newest last, and runs an ad's closer as it is removed.
 */
#include "services/ad_screen.h"

#include <algorithm>

namespace ps {

int AdScreen::open(ShownFullScreen ad, Closer on_close) {
  int id = next_id_++;
  entries_.push_back({id, std::move(ad), std::move(on_close)});
  return id;
}

void AdScreen::close(int id, bool early) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
  if (it == entries_.end()) return;
  // The entry goes before its closer runs, so the closer may open or close ads, and a repeated
  // close finds nothing.
  Closer on_close = std::move(it->on_close);
  entries_.erase(it);
  on_close(early);
}

bool AdScreen::close_top() {
  if (entries_.empty()) return false;
  close(entries_.back().id, true);
  return true;
}

std::vector<ShownFullScreen> AdScreen::showing() const {
  std::vector<ShownFullScreen> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.ad);
  return out;
}

}  // namespace ps
