#include "ads/ads_types.h"

#include "ads/all_ads_functions.h"
#include "ads/share_app_link.h"

namespace ps {

void register_ads_types(TypeRegistry& r) {
  r.add<AllAdsFunctions>();
  r.add<ShareAppLink>();
}

}  // namespace ps
