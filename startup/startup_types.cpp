#include "startup/startup_types.h"

#include "engine/statics.h"
#include "startup/all_ads_initialize.h"
#include "startup/loadmain.h"
#include "startup/videostream.h"

namespace ps {

namespace {
// The class-wide fields back to their start values: a fresh launch, or the next test.
void reset_startup_statics() {
  AllAdsInitialize::initializeOnce = true;
  AllAdsInitialize::messaging_listening.clear();
}
}  // namespace

void register_startup_types(TypeRegistry& r) {
  r.add<AllAdsInitialize>();
  r.add<loadmain>();
  r.add<videostream>();
  register_static_reset(&reset_startup_statics);
}

}  // namespace ps
