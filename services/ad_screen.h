// The full-screen ads on display, shared by both simulated networks so a person closes the top one.
#pragma once

#include <functional>
#include <vector>

#include "services/ad_types.h"

namespace ps {

class AdScreen {
 public:
  // Called once when the ad leaves the screen; `early` is true when a person closed it.
  using Closer = std::function<void(bool early)>;

  int open(ShownFullScreen ad, Closer on_close);
  // Closing an ad that is already gone does nothing.
  void close(int id, bool early);
  // A person closes the ad on top; false when nothing is showing.
  bool close_top();
  std::vector<ShownFullScreen> showing() const;

 private:
  struct Entry {
    int id;
    ShownFullScreen ad;
    Closer on_close;
  };
  std::vector<Entry> entries_;
  int next_id_ = 1;
};

}  // namespace ps
