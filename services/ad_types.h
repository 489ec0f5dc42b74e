// Types shared by the ad networks: sizes, screen anchors, requests, simulation settings, action records.
#pragma once

#include <string>
#include <vector>

namespace ps {

// Screen anchors as the primary network numbers them.
enum class AdPosition {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};

// Width and height in density-independent units.
struct AdSize {
  int width = 0;
  int height = 0;
  bool operator==(const AdSize&) const = default;
};

inline constexpr AdSize kAdSizeBanner{320, 50};
inline constexpr AdSize kAdSizeMediumRectangle{300, 250};
inline constexpr AdSize kAdSizeFullBanner{468, 60};

// What the player allows ads to use. Until the player chooses, ads are non-personalised.
struct AdConsent {
  bool personalised = false;    // ads may use what is known about the player
  bool child_directed = false;  // treat the player as a child
  bool under_age = false;       // the player is under the age of consent
  bool operator==(const AdConsent&) const = default;
};

// How a request's consent reads in a network's records: "non-personalised", "personalised", with
// ", child-directed" and ", under age" after it where set.
std::string consent_text(const AdConsent& c);

// A load request: the player's consent and nothing else (no keywords, targeting or test devices).
struct AdRequest {
  AdConsent consent;
};

// Why a network could not do what was asked, as the networks number it.
enum class AdErrorCode { Internal = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3, NotReady = 4 };

struct AdError {
  AdErrorCode code = AdErrorCode::Internal;
  std::string message;
};

// How a simulated network behaves; every time is real time in seconds.
struct AdSimSettings {
  double fill = 1.0;     // share of loads that succeed, 0..1
  double latency = 0.5;  // from load to loaded or failed
  double display = 2.0;  // how long a shown full-screen ad stays before it closes itself
};

// One thing a network did, for --json and tests: create, load, loaded, failed, show, hide, close, ...
struct AdAction {
  std::string network;  // "primary" or "secondary"
  std::string action;
  std::string kind;  // "banner", "interstitial", "rewarded", or a secondary placement
  std::string unit;  // unit id or placement id
  std::string detail;
  double time = 0;  // real seconds
};

// `id` is the ad object's address as its network's interface type, so the game can tell which of its
// placements is on screen even when several share a unit id.
struct ShownBanner {
  std::string unit;
  AdSize size;
  AdPosition position = AdPosition::Top;
  const void* id = nullptr;
};

struct ShownFullScreen {
  std::string network;
  std::string kind;
  std::string unit;
  const void* id = nullptr;
};

// What the networks have on screen right now, for the renderer and script conditions.
struct AdScreenState {
  std::vector<ShownBanner> banners;          // creation order
  std::vector<ShownFullScreen> full_screen;  // oldest first; the last one is on top
};

}  // namespace ps
