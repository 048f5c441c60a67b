#pragma once
// The age gate's two answers for the networks: whether the player is under the age of consent and whether
// the ads are child-directed; none while the age gate gives none. The rules live with the age gate in
// AdHelper; a build whose AdHelper has no age rules yet treats both as unknown.
#include <optional>

#include "game/ads/AdHelper.h"

namespace Zarn::Ads::Internal {

template <class Helper = AdHelper>
std::optional<bool> UnderAgeOfConsentTag() {
    if constexpr (requires { Helper::Gettag_for_under_age_of_consentVal(); })
        return Helper::Gettag_for_under_age_of_consentVal();
    else
        return std::nullopt;
}

template <class Helper = AdHelper>
std::optional<bool> ChildDirectedTag() {
    if constexpr (requires { Helper::GetTagForChildDirectedTreatmentVal(); })
        return Helper::GetTagForChildDirectedTreatmentVal();
    else
        return std::nullopt;
}

}  // namespace Zarn::Ads::Internal
