#pragma once
// The starter-pack banner of the main menu, and the grant of a bought pack: a car with extra lives and bonus
// multipliers, soft and hard currency and the no-ads and double-cash flags.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/TSVManager.h"

class StarterPack : public engine::Component {
public:
    static inline engine::Ref<StarterPack> Instance;
    // The pack on offer; none while no pack is offered.
    static inline const TSVManager::StarterPack* _Pack = nullptr;

    static const TSVManager::StarterPack* CurrentPack() { return _Pack; }

    // Grants a bought pack: the store's confirmation names the pack, which need not be the one on offer.
    static void PackBought(const TSVManager::StarterPack& pack);

protected:
    void Awake() override;
    void OnDestroy() override;
};
