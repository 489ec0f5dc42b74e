// An ad manager double that records each call the screens make, by operation name.
#pragma once

#include <string>
#include <vector>

#include "ads/ad_manager.h"

namespace ps::test {

class RecordingAds : public AdManager {
 public:
  // Calls are kept in order, repeats included, and nothing here clears them.
  std::vector<std::string> calls;

// The operation name serves both as the method and, through #op, as the recorded text, so the two
// cannot drift apart. The override keyword makes a name that AdManager does not declare as virtual
// a compile error.
#define PS_RECORD(op)     \
  void op() override {    \
    calls.push_back(#op); \
  }
  // Expected lists must use these exact spellings, such as "ShowInterstitail".
  PS_RECORD(showBanner)
  PS_RECORD(hideBanner)
  PS_RECORD(showRectangle)
  PS_RECORD(hideRectangle)
  PS_RECORD(showRectangleQuit)
  PS_RECORD(hideRectangleQuit)
  PS_RECORD(showRectanglePause)
  PS_RECORD(hideRectanglePause)
  PS_RECORD(showRectangleWinLose)
  PS_RECORD(hideRectangleWinLose)
  PS_RECORD(showNative)
  PS_RECORD(hideNative)
  PS_RECORD(showNativeExtra)
  PS_RECORD(hideNativeExtra)
  PS_RECORD(showbaraBanner)
  PS_RECORD(hidebaraBanner)
  PS_RECORD(showbaraBannerRight)
  PS_RECORD(hidebaraBannerRight)
  PS_RECORD(ShowInterstitail)
  PS_RECORD(ShowInterstitailExtra)
  PS_RECORD(HidePrimaryInterstitial)
  PS_RECORD(HidePrimaryInterstitialExtra)
  PS_RECORD(ShowPrimaryRewarded)
  PS_RECORD(showSecondaryInterstitial)
  PS_RECORD(showSecondaryOrPrimaryInterstitial)
  PS_RECORD(showSecondaryOrRewardedInterstitial)
  PS_RECORD(ShowSecondaryRewarded)
#undef PS_RECORD
};

}  // namespace ps::test
