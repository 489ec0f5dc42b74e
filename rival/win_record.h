// WinRecord: on the win card, keeps the won run's record as the card opens and shows it: the time, "New
// best!" when it is one, and the stars this run earned, lit.
#pragma once

#include <string>
#include <vector>

#include "engine/type_registry.h"
#include "engine/visuals.h"
#include "rival/rival_run.h"

namespace ps {

class WinRecord : public Component {
 public:
  static constexpr std::string_view kTypeName = "WinRecord";
  static void reflect(TypeBuilder<WinRecord>& b) {
    b.field("rival", &WinRecord::rival).field("time", &WinRecord::time).field("stars", &WinRecord::stars);
  }

  CompRef<RivalRun> rival;
  CompRef<TextLabel> time;
  std::vector<CompRef<Image>> stars;  // one per star, in star bit order

  void on_enable() override;
};

// "12.34 s" (a no-break space before the s): hundredths, rounded down, as a race clock shows them.
std::string race_time_text(int ms);

}  // namespace ps
