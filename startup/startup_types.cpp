#include "startup/startup_types.h"

#include "startup/all_ads_initialize.h"
#include "startup/loadmain.h"
#include "startup/videostream.h"

namespace ps {

void register_startup_types(TypeRegistry& r) {
  r.add<AllAdsInitialize>();
  r.add<loadmain>();
  r.add<videostream>();
}

}  // namespace ps
