#pragma once
// The starter-pack banner of the main menu: it picks the pack to offer from the player's progress, slides in
// with the pack's contents, price and a countdown to the offer's end, and slides out when the offer ends or
// the pack is bought. PackBought grants a bought pack: a car with extra lives and bonus multipliers, soft and
// hard currency and the no-ads and double-cash flags.
#include <chrono>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"
#include "game/data/TSVManager.h"

class StarterPack : public engine::Component {
public:
    static inline engine::Ref<StarterPack> Instance;
    // The pack on offer; none while no pack is offered.
    static inline std::optional<TSVManager::StarterPack> _Pack;
    static inline std::chrono::seconds _OfferLeftTime{0};
    // The banner has shown and hidden its offer since the main menu was loaded.
    static inline bool StarterPackShownThisGameplay = false;

    // Set in the scene.
    engine::Ref<engine::TextMesh> _Timer;
    engine::Ref<engine::SpriteRenderer> _CarImage;
    engine::Ref<engine::Object> _SpeedingBonus, _NearMissBonus, _WrongWayBonus, _ExtraLife, _NoAds,
        _DoubleCash, _ExtraCash;
    engine::Ref<engine::TextMesh> _LivesAmount, _CashAmount, _CashAmountHard, _Price;
    engine::Ref<engine::Object> targetPos;
    glm::vec3 _StartPos{0.0f};

    static const std::optional<TSVManager::StarterPack>& CurrentPack() { return _Pack; }
    // The store's price text of a pack's product; "" while the store does not know it.
    static std::string PriceOf(const TSVManager::StarterPack& pack);
    // "H:MM:SS" of a time left, whole hours counted past a day.
    static std::string TimerText(std::chrono::seconds left);

    // Buys the pack on offer (a popup says so when offline).
    void TryBuying();
    void TryBuying(const TSVManager::StarterPack& pack);
    // Ends the offer on show: slides out and records the pack as the last offered.
    void Hide();

    // Grants a bought pack: the store's confirmation names the pack, which need not be the one on offer.
    static void PackBought(const TSVManager::StarterPack& pack);

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine Check();
    engine::Routine Countdown();
    engine::Routine Slide(float targetX);
    void Fill(const TSVManager::StarterPack& pack);
};
