// PrivacyChoices: the privacy panel's switches for what ads and analytics may use. Each press flips one
// saved choice and hands the new state to the services at once; the captions say what holds now.
#pragma once

#include <string>

#include "engine/type_registry.h"
#include "game/saved.h"

namespace ps {

class PrivacyChoices : public Component {
 public:
  static constexpr std::string_view kTypeName = "PrivacyChoices";
  static void reflect(TypeBuilder<PrivacyChoices>& b);

  // The switches: each a button whose caption reads "<what>: <state>".
  ObjRef personalised_ads;
  ObjRef analytics;
  ObjRef under_age;
  ObjRef child_directed;

  void toggle_personalised_ads();
  void toggle_analytics();
  void toggle_under_age();
  void toggle_child_directed();

  void update() override;

 private:
  struct Choice;
  static const Choice kChoices[];

  void toggle(const Choice& c);
};

}  // namespace ps
