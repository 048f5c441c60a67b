#pragma once
// The corner flag of a shop offer: at most one of three flags (double, best offer, most popular) shows, with
// its background behind it.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class FlagToggle : public engine::Component {
public:
    enum FlagType : int { DOUBLE = 0, BEST_OFFER = 1, MOST_POPULAR = 2, NONE = 3 };

    // Set in the scene, indexed by FlagType.
    std::array<engine::Ref<engine::Object>, 3> _Flags;
    engine::Ref<engine::Object> _backgroundFlag;

    // Shows the flag of that type only; NONE (or any other value) shows no flag and no background.
    void SetFlag(int flag);
};
