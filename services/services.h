// The process-wide registry of outside services: the app installs the simulated set, tests install doubles.
#pragma once

#include "engine/fault.h"
#include "services/analytics.h"
#include "services/android_bridge.h"
#include "services/cloud_messaging.h"
#include "services/primary_ads.h"
#include "services/push_service.h"
#include "services/secondary_ads.h"
#include "services/video_service.h"

namespace ps {

struct Services {
  PrimaryAds* primary_ads = nullptr;
  SecondaryAds* secondary_ads = nullptr;
  Analytics* analytics = nullptr;
  PushService* push = nullptr;
  CloudMessaging* messaging = nullptr;
  AndroidBridge* android = nullptr;
  VideoService* video = nullptr;
};

Services& services();

// Using a service nobody installed: a missing reference, logged by the dispatcher like any other.
struct ServiceMissing : MissingReference {
  using MissingReference::MissingReference;
};

// Game code reaches a service through the accessors, which fault when the slot is empty.
PrimaryAds& primary_ads();
SecondaryAds& secondary_ads();
Analytics& analytics();
PushService& push_service();
CloudMessaging& cloud_messaging();
AndroidBridge& android_bridge();
VideoService& video_service();

// Installs a set for a scope (a test, a run) and puts the previous one back after it.
class ScopedServices {
 public:
  explicit ScopedServices(const Services& set) : saved_(services()) { services() = set; }
  ~ScopedServices() { services() = saved_; }
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;

 private:
  Services saved_;
};

}  // namespace ps
