/*
 * Builds the consent wording flag by flag; under_age alone gives "non-personalised, under age".
 */
#include "services/ad_types.h"

namespace ps {

std::string consent_text(const AdConsent& c) {
  std::string text = c.personalised ? "personalised" : "non-personalised";
  if (c.child_directed) text += ", child-directed";
  if (c.under_age) text += ", under age";
  return text;
}

}  // namespace ps
