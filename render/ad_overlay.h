// The ads on screen drawn over the game: banners at their anchors and sizes, full-screen ads with a
// close control; and where a press lands while they show.
#pragma once

#include "render/ui_layout.h"
#include "services/ad_types.h"

namespace ps {

struct UiPainters;

// Density-independent units to reference pixels, as on a typical phone.
inline constexpr float kAdDensity = 1.5f;

ScreenRect banner_rect(const ShownBanner& banner, Viewport v);
// The close control of the full-screen ad on top, in the top-right corner.
ScreenRect ad_close_rect(Viewport v);

enum class AdPress {
  PassThrough,  // nothing of an ad under the press: the game gets it
  Close,        // the close control of the full-screen ad on top
  Swallowed,    // on an ad, but not its close control
};
AdPress ad_press(const AdScreenState& ads, Viewport v, float x, float y);

void draw_ads(const AdScreenState& ads, Viewport v, UiPainters& p);

}  // namespace ps
