#pragma once
// The hub of the "MainMenu" scene: it holds the menu's panes and popups, knows which pane is on screen and
// what the back key does there, opens and closes panes, runs the menu's start-up, owns the fuel refill timer
// and the free-reward slider, and starts races. Reached through the static instance while the menu scene is
// loaded. Scene buttons reach the operations by name (see Methods()).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/TextMesh.h"
#include "game/menus/EmptyDelegate.h"

class GasTimerSlider;
class OneButtonPopupController;
class TwoButtonsPopupController;

class MenuController : public engine::Component {
public:
    using EmptyDelegate = ::EmptyDelegate;

    // The hub of the loaded menu scene; none outside it.
    static MenuController* instance;
    // The menu has not yet run its first-visit start-up in this run of the app.
    static inline bool firstTime = true;

    // Set in the scene.
    engine::Ref<engine::Camera> interfaceCamera;
    engine::Ref<engine::Object> paneMainMenu, panePlayerProfile, paneGarage, paneModeSelect,
        paneFreeModeSelect, paneStageSelect, paneSceneSelect, paneOptions, paneLanguage, paneExtraMoney,
        paneShop, paneFreeRide, paneGas, paneDaily, paneControllsSelect, paneStageMenu, paneLoader;
    engine::Ref<engine::Object> buttonBack, buttonPlayerStats, buttonShop, upperBar, blend, loadingNew,
        specialOffer, colliderGO, languagePopup, popupRefillFuel, sliderAdPremium, garageCamera;
    // The popups' objects; their texts are in the controllers.
    engine::Ref<engine::Object> popupBuy, popupTwoButtons, popupOneButton, popupReceivedReward,
        buyMoneyPopupController;
    engine::Ref<OneButtonPopupController> oneButtonPopup;
    engine::Ref<TwoButtonsPopupController> twoButtonsPopup;
    engine::Ref<OneButtonPopupController> receivedRewardPopup;
    engine::Ref<engine::TextMesh> resetTime, dailyQuestTime, starterPackTime, gasTimer, fuelTimerText;
    engine::Ref<GasTimerSlider> timerGasMainMenu;
    // The top currency panel: its object, and the texts it shows until the shop's panel takes over.
    engine::Ref<engine::Object> _CurrencyPanel;
    engine::Ref<engine::TextMesh> softText, hardText, fuelText;
    // Icons of the free-reward slider.
    engine::Ref<engine::Object> sliderGasIcon, sliderHardIcon;

    // The pane now on screen, and what the back command runs now.
    engine::Object* PaneCurrent() const { return paneCurrent.Get(); }
    engine::Ref<engine::Object> paneCurrent;
    EmptyDelegate backAction;
    EmptyDelegate buyConfirmAction, buyPopupCancel, twoButtonsLeftAction, twoButtonsRightAction,
        oneButtonAction;
    // The two-button popup shows the sign-in prompt; the one-button popup shows a failed purchase.
    bool gpsPopup = false;
    bool failedPurchase = false;

    // Navigation.
    void OpenMainMenu();
    void SetBackAction();
    void Back();
    void StartGame();
    void ShowSteeringOrStartGame();
    void UpdateMoney();
    void OpenOneWayLeaderboard();
    void OpenTwoWayLeaderboard();
    void OpenTimeChallangeLeaderboard();

    // Panes.
    void OpenStageSelect();
    void OpenStageSelectWithSideBars();
    void BackStageSelect();
    void OpenGarageFromStageSelect();
    void OpenPlayerStats();
    void BackPlayerStats();
    void OpenOptions();
    void BackOptions();
    void OpenLanguage();
    void BackLanguage();
    void OpenGarage();
    void OpenGarageAfterLoading();
    void BackGarage();
    void OpenModeSelect();
    void BackModeSelect();
    void OpenFreeModeSelect();
    void BackFreeModeSelect();
    void OpenFreeRide();
    void BackFreeRide();
    void OpenSceneSelectAfterFreeRide();
    void BackSceneSelectAfterFreeRide();
    void OpenSceneSelect();
    void BackSceneSelect();
    void OpenSteeringSelect();
    void BackSteeringSelect();
    void OpenDailyQuest();
    void BackFromDailyQuest();
    void OpenShop();
    void OpenGas();
    void BackShop();
    void BackGas();
    void OpenExtraMoney();
    void BackExtraMoney();

    // Popups.
    void ShowOneButtonPopup(const std::string& text, const std::string& buttonText, EmptyDelegate action);
    void OneButtonPopup();
    void CloseOneButtonPopup();
    void ShowTwoButtonsPopup(const std::string& text, const std::string& leftText,
                             const std::string& rightText, EmptyDelegate leftAction,
                             EmptyDelegate rightAction, EmptyDelegate back, bool gpsStyle);
    void TwoButtonPopupLeft();
    void TwoButtonPopupRight();
    void CloseTwoButtonPopup();
    void LogToLeaderBoards();
    void ShowExitPopup();
    void CloseGame();
    void ShowFailedPurchase(const std::string& message);
    void CloseReceivedRewardPopup();
    // currencyType: ShopManager::CurrencyType (soft 0, hard 1).
    void ShowBuyPopup(const std::string& caption, int price, EmptyDelegate confirm, EmptyDelegate cancel,
                      int currencyType);
    void BuyPopupBack();
    void BuyPopupConfirm();
    void ShowBuyMoneyPopup(int shortfall, int currencyType, EmptyDelegate cancel);
    void BuyMoneyPopupBack();
    void ShowRefillFuelPopup();
    void UnlimitedGasBought();
    // The first-launch language popup's confirmation: the language chooser has stored the choice.
    void CloseLanguagePopup();
    // The start-up routine has run to its end: the first pane or popup is up.
    bool StartedUp() const { return startedUp_; }
    // Name of the popup on top, "" when none is open (scripted runs report it).
    std::string OpenPopupName() const;

    // The fuel refill timer.
    void TimerStart();
    virtual void TimerSlideIn();
    virtual void TimerSlideOut();
    virtual void TimerStop();
    void RefillTimer();

    // The free-reward slider.
    void ShowFreePremiumSlider();
    void AdSliderClicked();
    void HideFreePremiumSlider();
    void TestShowFreePremiumSlider();
    // What the slider offers now: 0 fuel, 1 hard currency, -1 nothing.
    static int SliderReward();

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine StartUp();
    engine::Routine OpenGarageWhenLoaded();
    engine::Routine SliderRoutine();
    void showDaily();
    void CloseCollider();
    void BackOnStatsOff(bool backOn);
    void HidePopup(engine::Ref<engine::Object>& popup);
    void ShowCurrencyPanel(bool show);
    // Signed in to the game services.
    static bool SignedIn();
    void ShowCurrentLeaderboard();
    // The player's text of a localization id.
    static std::string Text(const std::string& id);
    static bool RewardedVideoReady();
    // The reward the slider showed when it slid in; a click pays that one, whatever was stored since.
    int shownSliderReward = -1;
    bool CloseColliderPending = false;
    bool startedUp_ = false;
};
