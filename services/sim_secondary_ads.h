// The simulated secondary ad network: keeps its two placements loaded, retrying a load that did not fill.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/ad_sim.h"
#include "services/secondary_ads.h"

namespace ps {

class SimSecondaryAds : public SecondaryAds {
 public:
  static constexpr double kRetrySeconds = 5.0;

  SimSecondaryAds(AdSimSettings settings, std::uint64_t seed, std::shared_ptr<AdScreen> screen);
  ~SimSecondaryAds() override;

  void initialize(const std::string& game_id, bool test_mode) override;
  bool is_initialized() const override { return initialized_; }
  bool is_ready(std::string_view placement) const override;
  void show(std::string_view placement) override;
  void set_consent(const AdConsent& consent) override { consent_ = consent; }
  Connection add_listener(SecondaryAdsListener* listener) override;

  AdSim& sim() { return *sim_; }
  void pump(double real_time) { sim_->pump(real_time); }
  int initialize_count() const { return initialize_count_; }
  bool test_mode() const { return test_mode_; }
  // What later loads will carry.
  const AdConsent& consent() const { return consent_; }

 private:
  void load(const std::string& placement);
  template <class F>
  void notify(F f);

  std::shared_ptr<AdSim> sim_;
  // Our queue dies with us, but the shared screen can outlive us: its closers check this token.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::map<std::string, bool, std::less<>> ready_;
  Signal<std::function<void(SecondaryAdsListener&)>> listeners_;
  AdConsent consent_;
  bool initialized_ = false;
  bool test_mode_ = false;
  int initialize_count_ = 0;
};

}  // namespace ps
