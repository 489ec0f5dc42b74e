// The secondary ad network: placement-based videos and listeners.
#pragma once

#include <string>
#include <string_view>

#include "engine/signal.h"
#include "services/ad_types.h"

namespace ps {

inline constexpr std::string_view kSecondaryDefaultPlacement = "video";
inline constexpr std::string_view kSecondaryRewardedPlacement = "rewardedVideo";

enum class SecondaryShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class SecondaryAdsListener {
 public:
  virtual ~SecondaryAdsListener() = default;
  virtual void on_ready(const std::string& placement) = 0;
  virtual void on_start(const std::string& placement) = 0;
  virtual void on_finish(const std::string& placement, SecondaryShowResult result) = 0;
  virtual void on_error(const AdError& error) = 0;
};

class SecondaryAds {
 public:
  virtual ~SecondaryAds() = default;
  // Test mode serves test ads only, which earn nothing.
  virtual void initialize(const std::string& game_id, bool test_mode) = 0;
  // The consent every later load carries; set before initialize, whose loads carry it too.
  virtual void set_consent(const AdConsent& consent) = 0;
  virtual bool is_initialized() const = 0;
  virtual bool is_ready(std::string_view placement) const = 0;
  virtual void show(std::string_view placement) = 0;
  // The listener hears the network while the connection is kept.
  virtual Connection add_listener(SecondaryAdsListener* listener) = 0;
};

}  // namespace ps
