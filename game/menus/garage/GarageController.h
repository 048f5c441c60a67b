#pragma once
// The garage pane: pages through the car catalogue, shows each car's power and statistics, buys cars with
// either currency (in catalogue order when the tables ask for it) and sells three upgrades per car: speed
// levels for soft currency, extra lives and extra stage time for hard currency. It remembers the car shown
// (stored "car", the car raced next) and the open tab, and keeps the favourite-car statistic.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Color.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"
#include "game/data/CarInfo.h"
#include "game/race/StatisticBar.h"

class ColorButton;
class Extras;
class GarageCar;
class UpgradeButton;

class GarageController : public engine::Component {
public:
    enum PurchaseType : int { upgrade = 0, colors = 1, tire = 2, decals = 3 };

    // A tab button: turned over with a check mark while its tab is open.
    struct GarageModeButton {
        engine::Ref<engine::Object> button;
        engine::Ref<engine::Object> checkMark;
        void Select(bool selected) const;
    };

    // The car shown, which is the car raced; its saved state is CurrentCarInfo().
    static inline int selectedCarIndex = 0;
    static inline PurchaseType currentPurchaseType = upgrade;
    static CarInfo& CurrentCarInfo();

    // Set in the scene.
    engine::Ref<engine::Object> upgradePanel, colorsPanel, decalsPanel;
    GarageModeButton buttonUpgradeSelected, buttonColorsSelected, buttonTiresSelected;
    engine::Ref<engine::Object> purchaseBar, lockedObject, padlock, buttonPlay;
    engine::Ref<engine::TextMesh> carPrice, carPricePremium, carDisplayName;
    engine::Ref<engine::Object> _carPriceParent, _carPricePremiumParent;
    glm::vec3 _positionIfOneAvailable{0.0f};
    engine::Ref<StatisticBar> barSpeed, barSteering, barBrake;
    engine::Ref<UpgradeButton> buttonSpeedUpgrade, buttonLifeUpgrade, buttonBrakeUpgrade;
    std::vector<engine::Ref<engine::SpriteRenderer>> _Pages;
    std::string _ActivePage = "UI/page_active", _InactivePage = "UI/page_inactive";
    engine::Color _ActivePageColor{1.0f}, _InactivePageColor{1.0f, 1.0f, 1.0f, 0.5f};
    engine::Ref<Extras> _Extras;
    engine::Ref<engine::Object> _spawnedCar;
    engine::Ref<engine::Object> carsObject;
    engine::Ref<GarageCar> selectedCar;
    // Paint and decals.
    std::vector<engine::Ref<ColorButton>> colorButtons;
    engine::Ref<engine::Object> colorBorder;
    engine::Ref<engine::TextMesh> colorButtonPriceText;
    engine::Ref<engine::SpriteRenderer> SR_Decal, SR_DecalColor;
    engine::Ref<engine::Object> decalLock, buttonBuy;
    engine::Ref<engine::TextMesh> decalPrice;
    int selectedColorIndex = 0, selectedDecalIndex = 0, selectedDecalColorIndex = 0;
    // The choices the car keeps: restored when the player leaves a tab or the car without buying.
    int currentColor = 0, currentDecal = 0;
    engine::Ref<ColorButton> colorToBuy;

    void SelectCar(int index);
    void NextCar();
    void PreviousCar();
    void ShowUpgrade();
    void ShowColors();
    void ShowDecals();
    void TryBuyCar();
    void TryBuyCarPremium();
    void BuyCar();
    void BuyCarPremium();
    void TryUpgradeSpeed();
    void TryUpgradeLives();
    void TryUpgradeExtraTime();
    void UpgradeSpeed();
    void UpgradeLives();
    void UpgradeExtraTime();

    void SelectColor(int index, bool save);
    void SelectColor(ColorButton& button);
    void BuyColor(ColorButton& button);
    void BuyColor();
    void SelectLastColor();
    void SelectDecal();
    void SelectLastDecal();
    void NextDecal();
    void PreviousDecal();
    void SelectDecalColor();
    void NextDecalColor();
    void PreviousDecalColor();
    void TryBuyingDecal();
    void TryBuyingDecalAndColor();
    void BuyDecal();
    void BuyDecalAndColor();
    void ShowBuyPlayButton();
    void UpdateColorButtons();

    // Counts a race for the car about to race and moves the favourite when it has raced more; not in the
    // daily race, whose police car is nobody's.
    static void CheckFavouriteCar();

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Opening();
    void OpenRememberedTab();
    void ShowOwnership();
    void PlacePrices();
    void UpdateUpgradeButotns();
    void UpdateStatistic();
    void UpdateExtras();
    void AfterUpgrade();
    bool Owned() const;
    // The upgrade rules: whether the next step may be bought, and its price.
    bool CanUpgradeSpeed() const;
    bool CanUpgradeLives() const;
    bool CanUpgradeExtraTime() const;
    void TryBuy(bool premium);
    void Buy(bool premium);
    // Paint and decal state of the car shown.
    bool ColorOwned(int index) const;
    bool DecalOwned(int index) const;
    int ColorPrice(int index) const;
    int DecalPrice(int index) const;
    int DecalCount() const;
    void TakeSavedLooks();
    void ApplyDecal();

    glm::vec3 softPriceStart_{0.0f};
    glm::vec3 hardPriceStart_{0.0f};
};
