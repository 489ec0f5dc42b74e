/*
 * Builds the simulated services from settings and runs them as one set. Settings are read and
 * checked first, then the constructor hands each service its share, and handles gives out the
 * pointers to install. After that pump drives the services, and the ad settings can still be
 * changed through the same check that the settings file goes through.
 */
#include "services/sim_services.h"

#include <cmath>
#include <stdexcept>

namespace ps {

namespace {

constexpr std::string_view kAdSettingNames[] = {"fill", "latency", "display"};

// to_string gives six decimals, and the trailing zeros go: 0.25 becomes "0.250000" and then
// "0.25", while 2 leaves "2." and loses the point as well.
std::string number_text(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

void read_ad_settings(const Settings& s, const std::string& network, AdSimSettings& out) {
  for (std::string_view name : kAdSettingNames) {
    std::string key = "ads." + network + "." + std::string(name);
    // A missing key leaves the value already in out, so the defaults stand.
    if (!s.has(key)) continue;
    try {
      apply_ad_setting(out, name, s.number(key, 0));
    } catch (const std::invalid_argument& e) {
      // Rethrown with the place of the key, which apply_ad_setting cannot know.
      throw SettingsError(s.where(key) + ": " + e.what());
    }
  }
}

}  // namespace

void apply_ad_setting(AdSimSettings& settings, std::string_view setting, double value) {
  const std::string what = std::string(setting) + " " + number_text(value);
  // isfinite is needed beside the sign test, because NaN < 0 is false and NaN would pass. The
  // checks come before the assignments, so a refused value leaves the settings as they were.
  if (!std::isfinite(value) || value < 0)
    throw std::invalid_argument("ad setting " + what + " is not a number >= 0");
  if (setting == "fill") {
    // Both ends are allowed: 1 passes, 1.5 throws.
    if (value > 1) throw std::invalid_argument("ad setting " + what + ": fill is a share between 0 and 1");
    settings.fill = value;
  } else if (setting == "latency") {
    settings.latency = value;
  } else if (setting == "display") {
    settings.display = value;
  } else {
    throw std::invalid_argument("unknown ad setting \"" + std::string(setting) +
                                "\" (fill, latency or display)");
  }
}

SimServiceSettings SimServiceSettings::from(const Settings& settings, const std::filesystem::path& data_dir,
                                            std::uint64_t seed) {
  SimServiceSettings out;
  out.seed = seed;
  read_ad_settings(settings, "primary", out.primary);
  read_ad_settings(settings, "secondary", out.secondary);
  if (auto status = settings.get("messaging.status")) {
    auto parsed = dependency_status_from(*status);
    // A misspelt status stops the set-up instead of quietly falling back to the default.
    if (!parsed) {
      throw SettingsError(settings.where("messaging.status") + ": unknown dependency status \"" + *status +
                          "\"");
    }
    out.messaging_status = *parsed;
  }
  if (auto token = settings.get("messaging.token")) out.messaging_token = *token;
  // Without a data directory the queue path is left alone.
  if (!data_dir.empty()) out.analytics_queue = (data_dir / "analytics_queue.jsonl").string();
  return out;
}

// Both networks share screen_, which must be initialised before them. The XOR with a non-zero
// constant gives the second network a different seed from the first, yet one that still follows
// from s.seed, so a run can be repeated. An empty session id is replaced by a new random one.
SimServices::SimServices(const SimServiceSettings& s, Log& log)
    : primary_(s.primary, s.seed, screen_),
      secondary_(s.secondary, s.seed ^ 0x9E3779B97F4A7C15ull, screen_),
      analytics_(s.analytics_queue,
                 s.analytics_session.empty() ? new_analytics_session() : s.analytics_session,
                 s.analytics_clock, log),
      push_(log),
      messaging_(s.messaging_status, s.messaging_token),
      android_(log) {}

Services SimServices::handles() {
  // The pointers lead into this object, so it must outlive their use. Their order is that of the
  // fields of Services.
  return {&primary_, &secondary_, &analytics_, &push_, &messaging_, &android_, &video_};
}

void SimServices::pump(double real_time) {
  // The order is fixed, so within a frame the primary network's due events come before the
  // secondary's.
  primary_.pump(real_time);
  secondary_.pump(real_time);
  push_.pump();
  messaging_.pump();
}

void SimServices::set_ad_setting(std::string_view network, std::string_view setting, double value) {
  // This changes the running simulation's own settings, not a copy; a bad name or value throws.
  if (network == "primary") return apply_ad_setting(primary_.sim().settings(), setting, value);
  if (network == "secondary") return apply_ad_setting(secondary_.sim().settings(), setting, value);
  throw std::invalid_argument("unknown ad network \"" + std::string(network) + "\" (primary or secondary)");
}

// One listener hears both networks; the caller gets a connection for each, primary first.
std::vector<Connection> SimServices::add_ad_action_listener(const AdSim::ActionListener& l) {
  std::vector<Connection> c;
  c.push_back(primary_.sim().add_action_listener(l));
  c.push_back(secondary_.sim().add_action_listener(l));
  return c;
}

AdScreenState SimServices::screen() const {
  // Banners come from the primary network alone, while the full-screen ad is read from the shared
  // screen and may belong to either.
  return {primary_.shown_banners(), screen_->showing()};
}

}  // namespace ps
