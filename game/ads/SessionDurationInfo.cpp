/*
 * Derives the whole-number step from incrementTime; lround takes 1.5 to 2.
 */
#include "game/ads/SessionDurationInfo.h"

#include <cmath>

namespace Zarn::Ads::Internal {

void SessionDurationInfo::Refresh() {
    timeUnitsToIncrement = static_cast<int>(std::lround(incrementTime));
}

}  // namespace Zarn::Ads::Internal
