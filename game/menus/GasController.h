#pragma once
// The fuel shop pane: a full tank and the next fuel-capacity level, both for hard currency, with the price
// and caption of each button from the energy table at the player's level. With unlimited fuel its buttons
// are hidden; at the top level the capacity button is covered.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMesh.h"

class GasController : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::Object> buttonUnlimitedGas, buttonRefillGas, buttonMaxGas;
    // The price and caption texts of the refill and capacity buttons.
    engine::Ref<engine::TextMesh> refillPriceText, maxGasPriceText, maxGasCaptionText;
    engine::Ref<engine::Object> blendMaxGas;
    engine::Ref<engine::TextMesh> txtTime;

    // Scene buttons.
    void TryRefillGas();
    void TryUpgradeCapacity();
    // Run by the purchase confirmation.
    void RefillGas();
    void UpgradeCapacity();
    // The capacity button and the refill price, from the table at the stored level.
    void Refresh();

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override;
    void Update() override;

private:
    void RefreshCapacityButton();
    void RefreshRefillPrice();
};
