/*
 * Decides which AdManager callers get: the scoped override first, then the installed resolver, and
 * otherwise an exception.
 */
#include "ads/ad_manager.h"

#include <utility>

#include "engine/fault.h"

namespace ps {
namespace {
AdManager* override_ = nullptr;

std::function<AdManager&()>& resolver() {
  static std::function<AdManager&()> r;
  return r;
}
}  // namespace

AdManager& ad_instance() {
  if (override_) return *override_;
  if (!resolver()) throw MissingReference("no ad manager in any loaded scene");
  return resolver()();
}

void set_ad_instance_resolver(std::function<AdManager&()> r) {
  resolver() = std::move(r);
}

// Scopes can nest, since each one keeps the previous override; they must end in reverse order of
// creation.
ScopedAdManager::ScopedAdManager(AdManager& double_) : saved_(override_) {
  override_ = &double_;
}
ScopedAdManager::~ScopedAdManager() {
  override_ = saved_;
}

}  // namespace ps
