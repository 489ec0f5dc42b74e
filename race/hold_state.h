// The hold control's state: one value for the race. The flags the race reads (GameManager::isrunning and
// isidle, PathInputDemo::speedupcar and speedupcarAuto) are views of it, read and written as bools.
#pragma once

namespace ps {

// None until the first press or release of a race.
enum class HoldState { None, Held, Released };

class HoldFlag {
 public:
  // Reads true while the state is `on`; with `negated`, while it is anything else.
  explicit constexpr HoldFlag(HoldState on, bool negated = false) : on_(on), negated_(negated) {}
  HoldFlag(const HoldFlag&) = delete;

  operator bool() const { return (state == on_) != negated_; }
  // Making the view true sets `on`; making it false leaves `on`: for None, or negated for the other of Held
  // and Released (a released hold).
  HoldFlag& operator=(bool value) {
    if (value != negated_)
      state = on_;
    else if (state == on_)
      state = negated_ ? other(on_) : HoldState::None;
    return *this;
  }
  HoldFlag& operator=(const HoldFlag& other) { return *this = static_cast<bool>(other); }

  static inline HoldState state = HoldState::None;

 private:
  static constexpr HoldState other(HoldState s) {
    return s == HoldState::Held ? HoldState::Released : HoldState::Held;
  }
  HoldState on_;
  bool negated_;
};

}  // namespace ps
