#pragma once
// The in-race display, reached through its static instance: lays out the driving controls for the stored
// modes and turns them into throttle and brake, shows score, clock, lives, daily cash, the bonus banners and
// the "+ N" texts, pauses and resumes the race with a countdown, and takes the race to its end state.
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextMesh.h"
#include "game/ads/game/ShowResultsOrVideo.h"
#include "game/frame/Global.h"
#include "game/menus/widgets/SpritesTimer.h"
#include "game/race/ReviveWindow.h"
#include "game/race/TutorialController.h"
#include "game/race/WhiteScreen.h"
#include "game/race/input/GameBoolButton.h"
#include "game/race/input/SwipeController.h"
#include "game/race/input/TurnButton.h"

class GameInterface : public engine::Component {
public:
    enum class BonusType : int { over100 = 0, opposite = 1, oneWheel = 2, combo = 3 };
    enum class MoveType : int { left = 0, right = 1, up = 2, down = 3 };

    // Positions in statTexts.
    enum StatText : int {
        kOver100Text = 0,
        kScoreText = 1,
        kOneWheelText = 2,
        kWrongWayText = 4,
        kDailyCashText = 5,
        kLivesText = 6
    };
    // How far a banner slides in and how far the second one steps down, in interface units.
    static constexpr float kBannerSlide = 242.0f;
    static constexpr float kBannerStep = 83.0f;

    // The display of the loaded race scene; none outside a race.
    static GameInterface* instance;

    // Set in the scene: the driving controls.
    engine::Ref<GameBoolButton> throttleButton;
    engine::Ref<GameBoolButton> brakeButton;
    engine::Ref<GameBoolButton> bigBrakeButton;
    engine::Ref<GameBoolButton> hornButton;
    engine::Ref<TurnButton> leftArrow;
    engine::Ref<TurnButton> rightArrow;
    engine::Ref<SwipeController> swipe;
    engine::Ref<engine::Object> pauseButton;
    // The button that switches between the chase and the cockpit view; hidden with the other controls.
    engine::Ref<engine::Object> cameraButton;
    // The score and bonus group.
    engine::Ref<engine::Object> statistics;

    // Set in the scene: windows and overlays.
    engine::Ref<engine::Object> pauseWindow;
    engine::Ref<engine::Object> optionWindow;
    engine::Ref<engine::Object> resultWindow;
    engine::Ref<engine::Object> resultSummary;
    engine::Ref<engine::Object> resultBonusWindow;
    engine::Ref<engine::Object> loadingWindow;
    engine::Ref<engine::Object> brokenGlass;
    engine::Ref<engine::Object> blend;
    engine::Ref<engine::Object> over100Popup;
    engine::Ref<engine::Object> popupBuyHard;
    engine::Ref<engine::Object> popupBuy;
    engine::Ref<engine::Object> paneControllsSelect;

    // Set in the scene: what the display writes.
    engine::Ref<engine::Object> pointsObject;
    engine::Ref<engine::Object> moneyObject;
    engine::Ref<engine::Object> over100Object;
    engine::Ref<engine::Object> oppositeObject;
    engine::Ref<engine::Object> combo;
    engine::Ref<engine::Object> goLife;
    engine::Ref<engine::TextMesh> timeText;
    engine::Ref<engine::TextMesh> comboText;
    engine::Ref<engine::MeshRenderer> comboFlash;
    // Countdown images, shown one after the other.
    std::vector<engine::Ref<engine::Object>> countingObjects;
    engine::Ref<engine::TextMesh> countText;
    // By StatText position; position 3 is not written.
    std::vector<engine::Ref<engine::TextMesh>> statTexts;
    engine::PrefabRef pointsFloatingText;
    engine::PrefabRef cashFloatingText;
    engine::PrefabRef timeFloatingText;
    engine::Ref<SpritesTimer> redGreenChanger;
    engine::Ref<WhiteScreen> whiteScreen;
    engine::Ref<engine::TextMesh> DebugText;
    // The lesson (may be absent), the revive offer and the choice of the end-of-race window.
    engine::Ref<TutorialController> tutorialController;
    engine::Ref<ReviveWindow> reviveWindow;
    engine::Ref<ShowResultsOrVideo> _ShowResultsOrVideo;
    // The refill offer a restart without enough fuel opens.
    engine::Ref<engine::Object> refillFuelPopup;

    // Body-tilt limit given to the car when the options closed during a pause.
    float CarRotationValue = 5.0f;

    // Captured when it starts.
    glm::vec3 throttleColliderCenter{0.0f};
    glm::vec3 throttleColliderSize{0.0f};
    glm::vec3 brakeColliderCenter{0.0f};
    glm::vec3 brakeColliderSize{0.0f};
    glm::vec3 bigBrakeColliderSize{0.0f};
    // World position banners slide in from.
    glm::vec3 startPosition{0.0f};
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;

    // Banner state.
    std::vector<BonusType> allStats;
    std::array<bool, 4> showed{};
    // Oldest first.
    std::deque<BonusType> visibleStats;

    // Countdown state.
    bool counting = false;
    int currentCountIndex = 0;
    std::function<void()> _OnStopCounting;

    // The control modes remembered at pause.
    int currentAccelerationMode = 0;
    int currentSteeringMode = 0;
    // The controls are laid out (false while they are hidden).
    bool isInterfaceReady = false;

    // The race has reached its end here: the revive offer would open (reviveOffered) and, without a revive,
    // the results (resultsOpened). Read by the headless driver.
    bool reviveOffered = false;
    bool resultsOpened = false;

    // Lays out the controls for the stored modes.
    void EnableInterface();
    // Called by the car whenever its lives change; true when the count went down.
    void UpdateLifes(bool substract);
    // Called by the car for each counted near miss of a combo (count > 1), and with 0 when it runs out.
    void SetComboCount(int count);
    // A "+ count" text at the car's viewport position: the points template, or the cash one (daily race).
    void ShowFloatingText(glm::vec3 screenPos, int count, bool point);
    void ShowFloatingText(glm::vec3 screenPos, int count, bool point, const engine::Color& color);
    // A "+ count" + "s" text for time gained.
    void ShowFloatingTextTimer(const std::string& count);
    // Invoked by name at the race's end: hides the car and the controls and offers the revive.
    void OpenReviveWindow();
    // No revive: stops the car, hides the controls and shows the results.
    void OpenResultWindow();
    // On a revive: hides the window of the results.
    void CloseResultWindow();
    // Stops the fuel-refill timer of the open end-of-race window; called when the tank becomes full.
    virtual void GasTimerStop();
    // value truncated to `count` decimals.
    static float ChangeFloat(float value, float count);
    // The first-time over-100 tip: pauses the race under it.
    void ShowOver100Popup();
    void DebbugDifficulty(int distance, int total, float difficulty);

    // Toggles the pause; the resume runs the countdown first.
    void Pause();
    // Shows the countdown images 0.5 s each, lays the controls out again and runs onStopCounting.
    void StartCounting(std::function<void()> onStopCounting);
    // Invoked by name during the countdown.
    void ToggleCounting();
    // Invoked by name after a lost life.
    void ReactivateHeartBits();

    // Restarts the race scene, paying a new race's fuel; nothing in the daily race.
    void Restart();
    // Leave the race for the main menu, which may open the stage map, the shop or the fuel shop first.
    void OpenGarage();
    void OpenShop();
    void OpenShopGas();
    void ShowRefillFuelPopup();
    // Activates the lesson and starts it.
    void StartTutorial();
    // Refreshes the currency panel of the open end-of-race window.
    void UpdateMoney();
    // The race scene of a location.
    static const char* RaceSceneName(Global::SceneType location);

    // Banner queue.
    void ShowEnqueue(BonusType stat);
    void HideBonus(BonusType stat);
    // Removes the oldest banner and slides it out; moveUp slides the one left back up.
    void HideDequeue(bool moveUp);
    void MoveBonus(BonusType type, MoveType move);

    // A number as the display writes it: at most `decimals` decimals, no trailing zeros.
    static std::string FormatNumber(float value, int decimals);

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void EnablingInterface();
    void DisableInterface();
    void OpenOptions();
    void CloseTutorialPopup();
    void MainMenu();
    void OpenStageSelect();
    void EndPause();
    void HandleBackKey();
    void UpdateControls();
    void UpdateBanners();
    void UpdateTexts();
    void UpdateClock();
    engine::Object* BannerObject(BonusType type) const;
    void SetStatText(int index, const std::string& text);

    // A number on the display and the text it was last written as: the text is made again only when the
    // number changes, or when something else wrote over it.
    struct ShownNumber {
        double value = 0.0;
        std::string text;
        bool written = false;
    };
    // Writes format(value) into the text unless it already shows it for this value.
    template <class Format>
    static void ShowNumber(engine::TextMesh* mesh, ShownNumber& shown, double value, Format format);
    template <class Format>
    void ShowStatNumber(int index, double value, Format format);
    std::array<ShownNumber, 7> shownStats_{};
    ShownNumber shownClock_;
    std::string shownClockLanguage_;
};
