#pragma once
// The top bar of the menu and the end-of-race windows: soft and hard balances and the fuel gauge. It shows
// the balances only when asked to refresh (every purchase, payout and menu start does).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/TextMesh.h"
#include "game/race/StatisticBar.h"

class CurrencyPanel : public engine::Component {
public:
    enum CurrencyToUpdate : int { soft = 0, hard = 1, both = 2 };

    // Set in the scene.
    engine::Ref<engine::TextMesh> _SoftText, _HardText, _Fuel;
    engine::Ref<engine::Object> _adSliderTop, _adSliderBottom;
    engine::Ref<StatisticBar> gasBar;
    engine::Color noGas{1.0f, 0.3f, 0.3f, 1.0f};
    engine::Color maxGas{0.4f, 1.0f, 0.4f, 1.0f};
    engine::Color xGas{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Ref<engine::Object> fuelGroup;
    engine::Ref<engine::Object> shopButton, noFuelShopButton, hardButton, noFuelHardButton;

    void Show();
    void Hide();
    void UpdateAll();
    void UpdateCurrency(CurrencyToUpdate which);
    void UpdateFuel();

protected:
    void OnEnable() override;
};
