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

// A load request. The game only ever sends the default one: no keywords, targeting or test devices.
struct AdRequest {};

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
