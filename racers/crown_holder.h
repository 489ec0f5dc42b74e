// Who holds the crown: one value for the race. The runners' flags (playercontrol::isPlayer,
// oppocontrol::isOPP1..3) are views of it, read and written as bools, so no two can hold it at once.
#pragma once

namespace ps {

// In the HUD's order of markers, after None.
enum class CrownHolder { None, Player, Opponent1, Opponent2, Opponent3 };

class CrownFlag {
 public:
  explicit constexpr CrownFlag(CrownHolder who) : who_(who) {}
  CrownFlag(const CrownFlag&) = delete;

  operator bool() const { return holder == who_; }
  // True gives `who` the crown; false takes it from `who` only.
  CrownFlag& operator=(bool held) {
    if (held)
      holder = who_;
    else if (holder == who_)
      holder = CrownHolder::None;
    return *this;
  }
  CrownFlag& operator=(const CrownFlag& other) { return *this = static_cast<bool>(other); }

  static inline CrownHolder holder = CrownHolder::None;

 private:
  CrownHolder who_;
};

}  // namespace ps
