/*
 * Holds the one set of service pointers the process shares and turns an empty slot into a
 * ServiceMissing exception. Accessors read the slot on each call, so a set swapped in by
 * ScopedServices takes effect at once.
 */
#include "services/services.h"

#include <string>

namespace ps {

namespace {

template <class T>
T& need(T* service, const char* what) {
  if (!service) throw ServiceMissing(std::string("no ") + what + " is installed");
  return *service;
}

}  // namespace

Services& services() {
  // Built on first use, with each slot null until a set is assigned.
  static Services set;
  return set;
}

PrimaryAds& primary_ads() {
  return need(services().primary_ads, "primary ad network");
}
SecondaryAds& secondary_ads() {
  return need(services().secondary_ads, "secondary ad network");
}
Analytics& analytics() {
  return need(services().analytics, "analytics service");
}
PushService& push_service() {
  return need(services().push, "push service");
}
CloudMessaging& cloud_messaging() {
  return need(services().messaging, "cloud messaging service");
}
AndroidBridge& android_bridge() {
  return need(services().android, "android bridge");
}
VideoService& video_service() {
  return need(services().video, "video service");
}

}  // namespace ps
