/*
 * Builds the race interface's windows and story bars and hands their parts to the components that
 * run them. The builders hang quads, texts and buttons under the display's object and store them
 * in the fields of controllers and of GameInterface; presses come back through GameButton, which
 * holds a target component and a method name. BuildRaceWindows sets the order: the story bars come
 * before the stage summary, which refers to their StageMissions, and the pause window and driving
 * controls must already be in the display. Windows made here start switched off.
 */
#include "content/race/RaceWindows.h"

#include <string>

#include "content/race/RaceLook.h"
#include "content/race/RaceOptions.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/ads/game/ShowResultsOrVideo.h"
#include "game/frame/Global.h"
#include "game/menus/widgets/Popup.h"
#include "game/race/GameController.h"
#include "game/race/GameInterface.h"
#include "game/race/MissionUI.h"
#include "game/race/ResultBonusWindow.h"
#include "game/race/ResultWindow.h"
#include "game/race/ReviveWindow.h"
#include "game/race/StageDistance.h"
#include "game/race/StageMissions.h"
#include "game/race/StageSummary.h"
#include "game/race/StarsController.h"
#include "game/race/SteeringSelect.h"
#include "game/race/TutorialController.h"
#include "game/race/input/GameButton.h"

namespace content {

namespace {

// The builders scale these two by factors such as 1.3 or 0.8, so changing either resizes texts in
// several windows at once.
constexpr float kText = 0.6f;
constexpr float kSmallText = 0.42f;
constexpr float kColliderDepth = 10.0f;
// Windows stand in front of the controls and the overlays.
constexpr float kWindowDepth = -12.0f;

// Panels and buttons have an alpha below 1, which takes effect only through BlendedMaterial;
// FlatMaterial would draw them opaque.
const engine::Color kPanel{0.04f, 0.06f, 0.1f, 0.88f};
const engine::Color kButton{0.12f, 0.45f, 0.85f, 0.9f};
const engine::Color kGoodButton{0.1f, 0.65f, 0.25f, 0.9f};
const engine::Color kCash{0.55f, 1.0f, 0.55f, 1.0f};
const engine::Color kGold{1.0f, 0.85f, 0.2f, 1.0f};

// Smaller z is nearer the camera: the panel lies 1 behind the window's origin, so texts placed at
// z -1 are drawn in front of it. The window is returned active, and its builder must switch it off
// once it is filled.
engine::Object& Window(engine::Object& root, const std::string& name, const glm::vec2& size) {
    engine::Object& window = Child(root, name, {0.0f, 0.0f, kWindowDepth});
    AddQuad(window, "Panel", size, {0.0f, 0.0f, 1.0f}, BlendedMaterial(kPanel));
    return window;
}

engine::TextMesh& Text(engine::Object& parent, const std::string& name, const std::string& text,
                       const glm::vec2& at, float size = kText,
                       const engine::Color& color = engine::Color(1.0f)) {
    return AddText(parent, name, text, {at, -1.0f}, size, engine::TextAnchor::MiddleCenter, color);
}

// A 3D text showing a localization id's text in the current language.
engine::TextMesh& Title(engine::Object& parent, const std::string& name, const std::string& textId,
                        const glm::vec2& at, float size = kText,
                        const engine::Color& color = engine::Color(1.0f)) {
    return AddCaption(parent, name, textId, {at, -1.0f}, size, engine::TextAnchor::MiddleCenter, color);
}

// A push button of the race's windows: on release it calls `method` of `target`.
engine::Object& Button(engine::Object& parent, const std::string& name, const glm::vec2& at,
                       const glm::vec2& size, const std::string& labelId, engine::Component& target,
                       const std::string& method, const engine::Color& color = kButton) {
    // Seen from the parent, the button's origin is at z -2, its plate at -1 and its label at -3.
    // Positions of things added to the button later, such as a price, count from its own centre.
    engine::Object& object = Child(parent, name, {at, -2.0f});
    object.AddComponent<engine::BoxCollider>().SetSize({size, kColliderDepth});
    AddQuad(object, "Plate", size, {0.0f, 0.0f, 1.0f}, BlendedMaterial(color));
    AddCaption(object, "Label", labelId, {0.0f, 0.0f, -1.0f}, kSmallText);
    auto& button = object.AddComponent<GameButton>();
    button.control = &target;
    // Kept as text, so a misspelt or renamed method still compiles; check the target's class when
    // changing one of these strings.
    button.methodName = method;
    return object;
}

// One column of the result window: its title, the value of the race and the cash it pays.
void Column(engine::Object& window, const std::string& name, const std::string& titleId, float y,
            engine::Ref<engine::TextMesh>& value, engine::Ref<engine::TextMesh>& cash) {
    // The title is aligned left at -250 and both numbers right, at 60 and 250, so digits line up
    // between rows. The two references are fields of the caller's window, filled here; their texts
    // show "0" until that window writes them.
    engine::Object& line = Child(window, name, {0.0f, y, 0.0f});
    AddCaption(line, "Title", titleId, {-250.0f, 0.0f, -1.0f}, kSmallText, engine::TextAnchor::MiddleLeft);
    value = &AddText(line, "Value", "0", {60.0f, 0.0f, -1.0f}, kSmallText, engine::TextAnchor::MiddleRight);
    cash = &AddText(line, "Cash", "0", {250.0f, 0.0f, -1.0f}, kSmallText, engine::TextAnchor::MiddleRight,
                    kCash);
}

engine::PrefabRef MissionLineTemplate(const std::string& name) {
    // The builder captures nothing, so it stays valid after this function has returned, whenever
    // the prefab runs it.
    return engine::MakePrefab(name, [](engine::Object& root) {
        // Set before the children are made, because Child, AddText and AddQuad put new objects on
        // their parent's layer.
        root.SetLayer(engine::Layers::UI);
        auto& line = root.AddComponent<MissionUI>();
        line._Name =
            &AddText(root, "Name", "", {-200.0f, 0.0f, -1.0f}, kSmallText, engine::TextAnchor::MiddleLeft);
        line._Progress = &AddText(root, "Progress", "0/0", {200.0f, 0.0f, -1.0f}, kSmallText,
                                  engine::TextAnchor::MiddleRight);
        engine::Object& tick = Child(root, "Tick", {230.0f, 0.0f, -1.0f});
        AddQuad(tick, "Mark", {24.0f, 24.0f}, {}, FlatMaterial({0.2f, 0.9f, 0.3f, 1.0f}));
        // A new line counts as not done: the tick is complete but hidden, and MissionUI can show
        // it through _Tick.
        tick.SetActive(false);
        line._Tick = &tick;
        engine::Object& icon = Child(root, "Icon", {-230.0f, 0.0f, -1.0f});
        // The renderer gets no image here; whoever fills in the line has to choose one.
        line._Sprite = &icon.AddComponent<engine::SpriteRenderer>();
    });
}

void BuildPauseButtons(GameInterface& display) {
    engine::Object* pause = display.pauseWindow.Get();
    // With no pause window these buttons are skipped, and BuildRaceWindows still goes on to build
    // the other windows.
    if (!pause) return;
    Button(*pause, "RestartButton", {-170.0f, -130.0f}, {150.0f, 70.0f}, "race_restart", display, "Restart");
    // The mode is read once, while building: if Global::isStoryMode changes later, this button
    // keeps the method it was given.
    Button(*pause, "MenuButton", {170.0f, -130.0f}, {150.0f, 70.0f}, "race_menu", display,
           Global::isStoryMode ? "OpenStageSelect" : "MainMenu");
}

void BuildLoadingAndRefill(engine::Object& root, GameInterface& display) {
    // Far larger than the other windows and without a button, so the player can't dismiss it;
    // hiding it is left to code.
    engine::Object& loading = Window(root, "LoadingWindow", {2000.0f, 900.0f});
    Title(loading, "Title", "loading", {0.0f, 0.0f}, kText * 1.5f);
    loading.SetActive(false);
    display.loadingWindow = &loading;

    engine::Object& refill = Window(root, "RefillFuelPopup", {560.0f, 300.0f});
    auto& popup = refill.AddComponent<Popup>();
    popup._Message = &Title(refill, "Message", "race_notEnoughFuel", {0.0f, 60.0f});
    // The two buttons have different targets: the shop button calls the display, while the close
    // button calls the popup itself.
    Button(refill, "FuelShopButton", {-120.0f, -70.0f}, {180.0f, 70.0f}, "race_fuelShop", display,
           "OpenShopGas", kGoodButton);
    engine::Object& close =
        Button(refill, "CloseButton", {120.0f, -70.0f}, {180.0f, 70.0f}, "race_close", popup, "Hide");
    // Button made a single text, the label, so this is the one the search finds. Add further texts
    // to the button only after this line.
    popup._ButtonText = close.GetComponentInChildren<engine::TextMesh>(true);
    refill.SetActive(false);
    display.refillFuelPopup = &refill;
}

void BuildRevive(engine::Object& root, GameInterface& display) {
    engine::Object& object = Window(root, "ReviveWindow", {620.0f, 400.0f});
    auto& revive = object.AddComponent<ReviveWindow>();
    Title(object, "Title", "race_continue", {0.0f, 140.0f}, kText * 1.2f);
    revive._CounterText = &Text(object, "Counter", "5", {0.0f, 50.0f}, kText * 2.2f, kGold);
    // This button has to exist before its price, which is created as its child by following the
    // field just set.
    revive._HardRevive = &Button(object, "HardRevive", {-150.0f, -80.0f}, {240.0f, 80.0f}, "race_revive",
                                 revive, "HardRevive", kGoodButton);
    revive._HardPrice = &Text(*revive._HardRevive, "Price", "10", {0.0f, -60.0f}, kSmallText, kGold);
    revive._VideoRevive = &Button(object, "VideoRevive", {150.0f, -80.0f}, {240.0f, 80.0f}, "race_watchVideo",
                                  revive, "VideoRevive");
    // Centred over x -140 to 140, this button overlaps both others, which span -270 to -30 and 30
    // to 270 at the same height. All three are left active here, so ReviveWindow has to choose
    // which to show. The method name is compared with nothing here: its spelling must change
    // together with ReviveWindow's.
    revive._TutorialRevive = &Button(object, "TutorialRevive", {0.0f, -80.0f}, {280.0f, 80.0f},
                                     "race_freeRevive", revive, "TutorialRevieve", kGoodButton);
    engine::Object& popupObject = Window(object, "RevivePopup", {480.0f, 240.0f});
    // Window placed the popup at z -12, but here the parent is itself a window. At -6 the popup's
    // panel lies at -5, still in front of the revive buttons' labels at -3, so the popup covers
    // them.
    popupObject.GetTransform().SetLocalPosition({0.0f, 0.0f, -6.0f});
    auto& popup = popupObject.AddComponent<Popup>();
    popup._Message = &Text(popupObject, "Message", "", {0.0f, 40.0f}, kSmallText);
    engine::Object& ok =
        Button(popupObject, "OkButton", {0.0f, -60.0f}, {160.0f, 70.0f}, "button_ok", popup, "Hide");
    popup._ButtonText = ok.GetComponentInChildren<engine::TextMesh>(true);
    popupObject.SetActive(false);
    revive._Popup = &popup;
    object.SetActive(false);
    // The display gets the component here, not the object as it does for the loading, fuel and
    // result windows.
    display.reviveWindow = &revive;
}

ResultWindow& BuildResult(engine::Object& root, GameInterface& display) {
    engine::Object& object = Window(root, "ResultWindow", {760.0f, 600.0f});
    auto& window = object.AddComponent<ResultWindow>();
    Title(object, "Title", "race_results", {0.0f, 260.0f}, kText * 1.3f);
    AddCaption(object, "ScoreTitle", "race_score", {-250.0f, 200.0f, -1.0f}, kSmallText,
               engine::TextAnchor::MiddleLeft);
    window.scoreText = &AddText(object, "ScoreText", "0", {250.0f, 200.0f, -1.0f}, kText,
                                engine::TextAnchor::MiddleRight, kGold);
    engine::Object& badge = Child(object, "HighScore", {0.0f, 200.0f, -1.0f});
    AddCaption(badge, "Text", "race_newHighScore", {}, kSmallText, engine::TextAnchor::MiddleCenter, kGold);
    // Hidden until it is earned; the window keeps the whole badge, so switching one object shows
    // or hides its caption too.
    badge.SetActive(false);
    window.highScore = &badge;
    Column(object, "DistanceLine", "race_distance", 140.0f, window.overallDistance,
           window.overallDistanceMoney);
    Column(object, "OvertakesLine", "race_nearMisses", 95.0f, window.overtakes, window.overtakesMoney);
    Column(object, "Over100Line", "race_over100", 50.0f, window.over100, window.over100Money);
    // The extra parent lets the whole row be switched off through one object. Its y of 5 continues
    // the 45-unit steps of the rows above: 140, 95, 50, 5.
    engine::Object& wrongWay = Child(object, "WrongWayPanel", {0.0f, 5.0f, 0.0f});
    Column(wrongWay, "WrongWayLine", "race_wrongWay", 0.0f, window.wrongWay, window.wrongWayMoney);
    window.wrongWayPanel = &wrongWay;
    AddCaption(object, "EarnedTitle", "race_cashEarned", {-250.0f, -45.0f, -1.0f}, kSmallText,
               engine::TextAnchor::MiddleLeft);
    window.endMoney = &AddText(object, "EndMoney", "0", {250.0f, -45.0f, -1.0f}, kText,
                               engine::TextAnchor::MiddleRight, kCash);
    AddCaption(object, "BalanceTitle", "race_balance", {-250.0f, -90.0f, -1.0f}, kSmallText,
               engine::TextAnchor::MiddleLeft);
    window.moneyText = &AddText(object, "MoneyText", "0", {250.0f, -90.0f, -1.0f}, kSmallText,
                                engine::TextAnchor::MiddleRight);
    window.noVideoText = &Text(object, "NoVideoText", "", {0.0f, -135.0f}, kSmallText * 0.8f);
    window.gasTimerText = &Text(object, "GasTimerText", "", {280.0f, 260.0f}, kSmallText * 0.8f);
    window.doubleMoney = &Text(object, "DoubleMoneyCaption", "", {0.0f, -300.0f}, kSmallText * 0.6f);
    // Switched off, yet the field refers to a real text, so writing to it works whether or not it
    // is shown.
    window.doubleMoney->GetObject().SetActive(false);

    // Restart and next stage share one spot and both are left active, so ResultWindow has to hide
    // one of them; otherwise their plates and colliders coincide.
    window.restartButton = &Button(object, "RestartButton", {-250.0f, -210.0f}, {200.0f, 70.0f},
                                   "race_restart", window, "Restart", kGoodButton);
    window.nextStageButton = &Button(object, "NextStageButton", {-250.0f, -210.0f}, {200.0f, 70.0f},
                                     "race_next", window, "OpenNextStage", kGoodButton);
    Button(object, "MenuButton", {0.0f, -210.0f}, {200.0f, 70.0f}, "race_menu", window, "Garage");
    window.doubleButton = &Button(object, "DoubleButton", {250.0f, -210.0f}, {200.0f, 70.0f},
                                  "race_doubleCash", window, "WatchDoubleMoney");
    // Made as a child of the double button, so the amount appears and disappears with it. The
    // button's field must be set first.
    window.doubleVideoText =
        &Text(*window.doubleButton, "Amount", "0", {0.0f, -50.0f}, kSmallText * 0.8f, kCash);
    window.reviveButton =
        &Button(object, "ReviveButton", {250.0f, -130.0f}, {200.0f, 50.0f}, "race_revive", window, "Revive");
    // The double and revive offers start hidden. They stand at different heights, y -245 to -175
    // and -155 to -105, so both can be shown together.
    window.doubleButton->SetActive(false);
    window.reviveButton->SetActive(false);
    object.SetActive(false);
    display.resultWindow = &object;
    // The caller gets the component for the results chooser, while the display keeps the object,
    // which is what it switches on and off.
    return window;
}

// Two controllers share this window: StageSummary on the window itself holds the message, stars
// and cash, and a ResultWindow on the "Statistics" child holds the distance, near misses and
// missions. The buttons at the bottom call the inner ResultWindow, so their methods have to be
// looked for there, not in StageSummary.
StageSummary& BuildSummary(engine::Object& root, GameInterface& display, StageMissions& missions) {
    engine::Object& object = Window(root, "StageSummary", {760.0f, 600.0f});
    auto& summary = object.AddComponent<StageSummary>();
    summary.message = &Text(object, "Message", "", {0.0f, 250.0f}, kText * 1.4f, kGold);
    engine::Object& stars = Child(object, "Stars", {0.0f, 190.0f, -1.0f});
    auto& starsController = stars.AddComponent<StarsController>();
    // Stars run left to right at x -60, 0 and 60 and are stored in that order, so index 0 is the
    // leftmost. Their images come from the two sprite names set below.
    for (int i = 0; i < 3; ++i) {
        engine::Object& star =
            Child(stars, "Star" + std::to_string(i), {-60.0f + 60.0f * static_cast<float>(i), 0.0f, 0.0f});
        starsController._Stars.emplace_back(&star.AddComponent<engine::SpriteRenderer>());
    }
    starsController._ActiveSprite = "UI/star_on";
    starsController._InactiveSprite = "UI/star_off";
    summary._Stars = &starsController;
    summary.starsText = &Text(object, "StarsText", "0 / 3", {0.0f, 190.0f}, kText, kGold);

    // The stage's statistics and mission lines come from a result window below the summary.
    engine::Object& statistics = Child(object, "Statistics", {0.0f, 0.0f, 0.0f});
    // Several fields that BuildResult fills, such as over100, highScore and reviveButton, are left
    // unset on this instance. Code in ResultWindow that touches them must allow for that.
    auto& window = statistics.AddComponent<ResultWindow>();
    window.scoreText = &Text(statistics, "ScoreText", "", {0.0f, 330.0f}, kSmallText);
    // A score text exists only to fill the field: it is hidden and stands at y 330, above the
    // panel's top edge at 300.
    window.scoreText->GetObject().SetActive(false);
    Column(statistics, "DistanceLine", "race_distance", 130.0f, window.overallDistance,
           window.overallDistanceMoney);
    engine::Object& nearMisses = Child(statistics, "NearMissGroup", {0.0f, 85.0f, 0.0f});
    Column(nearMisses, "OvertakesLine", "race_nearMisses", 0.0f, window.overtakes, window.overtakesMoney);
    // Looks up the row that Column has just made. The name must equal the one passed there,
    // because the result of Find is used without a check for null.
    window.overtakesLine = &nearMisses.GetTransform().Find("OvertakesLine")->GetObject();
    engine::Object& missionsRoot = Child(statistics, "Missions", {0.0f, 0.0f, 0.0f});
    engine::Object& wheelGroup = Child(missionsRoot, "OneWheelGroup", {0.0f, 0.0f, 0.0f});
    // An empty object in a group of its own: nothing in it is drawn until something is added under
    // it.
    window.oneWheel = &Child(wheelGroup, "OneWheel");
    window._Mission = MissionLineTemplate("SummaryMissionLine");
    // The same StageMissions that the story bars show during the race, so the summary reads the
    // missions' state from there instead of keeping a copy.
    window.stageMissions = &missions;
    engine::Object& wrongWay = Child(statistics, "WrongWayPanel", {0.0f, 40.0f, 0.0f});
    Column(wrongWay, "WrongWayLine", "race_wrongWay", 0.0f, window.wrongWay, window.wrongWayMoney);
    window.wrongWayPanel = &wrongWay;
    window.noVideoText = &Text(statistics, "NoVideoText", "", {0.0f, -150.0f}, kSmallText * 0.8f);
    window.noVideoText->GetObject().SetActive(false);

    AddCaption(object, "CashTitle", "race_stageCash", {-250.0f, -110.0f, -1.0f}, kSmallText,
               engine::TextAnchor::MiddleLeft);
    summary.totalMoney = &AddText(object, "TotalMoney", "0", {250.0f, -110.0f, -1.0f}, kText,
                                  engine::TextAnchor::MiddleRight, kCash);
    summary.moneyText = &AddText(object, "MoneyText", "0", {250.0f, -150.0f, -1.0f}, kSmallText,
                                 engine::TextAnchor::MiddleRight);
    engine::Object& next = Button(object, "NextStageButton", {-250.0f, -220.0f}, {200.0f, 70.0f}, "race_next",
                                  window, "OpenNextStage", kGoodButton);
    engine::Object& restart = Button(object, "RestartButton", {-250.0f, -220.0f}, {200.0f, 70.0f},
                                     "race_retry", window, "Restart", kGoodButton);
    // As in the result window, both buttons occupy one spot and start active; ResultWindow has to
    // leave just one of them visible.
    window.nextStageButton = &next;
    window.restartButton = &restart;
    engine::Object& map =
        Button(object, "MapButton", {0.0f, -220.0f}, {200.0f, 70.0f}, "race_map", window, "StageSelect");
    // Only the map button is listed here. Next and restart are reached through the ResultWindow's
    // fields, and the double button through a field in each of the two controllers.
    summary.buttons = {&map};
    engine::Object& doubleButton = Button(object, "DoubleButton", {250.0f, -220.0f}, {200.0f, 70.0f},
                                          "race_doubleCash", window, "WatchDoubleMoney");
    summary.doubleVideoButton = &doubleButton;
    summary.doubleVideoText = &Text(doubleButton, "Amount", "0", {0.0f, -50.0f}, kSmallText * 0.8f, kCash);
    // Both controllers refer to this one button, so a change to its visibility by either is seen
    // by the other. Unlike the one in BuildResult, it isn't hidden while building.
    window.doubleButton = &doubleButton;
    object.SetActive(false);
    display.resultSummary = &object;
    return summary;
}

ResultBonusWindow& BuildDailyWindow(engine::Object& root, GameInterface& display) {
    engine::Object& object = Window(root, "ResultBonusWindow", {620.0f, 420.0f});
    auto& window = object.AddComponent<ResultBonusWindow>();
    Title(object, "Title", "race_dailyRace", {0.0f, 160.0f}, kText * 1.3f, kGold);
    AddCaption(object, "OvertakesTitle", "race_nearMisses", {-220.0f, 80.0f, -1.0f}, kSmallText,
               engine::TextAnchor::MiddleLeft);
    window.overtakes =
        &AddText(object, "Overtakes", "0", {220.0f, 80.0f, -1.0f}, kText, engine::TextAnchor::MiddleRight);
    AddCaption(object, "CashTitle", "race_cash", {-220.0f, 20.0f, -1.0f}, kSmallText,
               engine::TextAnchor::MiddleLeft);
    window.totalMoney = &AddText(object, "TotalMoney", "0", {220.0f, 20.0f, -1.0f}, kText,
                                 engine::TextAnchor::MiddleRight, kCash);
    AddCaption(object, "BalanceTitle", "race_balance", {-220.0f, -40.0f, -1.0f}, kSmallText,
               engine::TextAnchor::MiddleLeft);
    window.moneyText = &AddText(object, "MoneyText", "0", {220.0f, -40.0f, -1.0f}, kSmallText,
                                engine::TextAnchor::MiddleRight);
    engine::Object& menu = Button(object, "MenuButton", {0.0f, -140.0f}, {220.0f, 70.0f}, "race_menu",
                                  display, "OpenGarage", kGoodButton);
    // The player has no way out of the window until this button is switched on through
    // window.button.
    menu.SetActive(false);
    window.button = &menu;
    object.SetActive(false);
    display.resultBonusWindow = &object;
    return window;
}

void BuildControlChoice(engine::Object& root, GameInterface& display) {
    engine::Object& pane = Window(root, "ControlsSelect", {900.0f, 420.0f});
    auto& select = pane.AddComponent<SteeringSelect>();
    Title(pane, "Title", "race_chooseControls", {0.0f, 140.0f}, kText * 1.1f);
    // Three buttons of 240 with gaps of 40 fill x -400 to 400 of the 900-wide panel. Each calls
    // its own method of SteeringSelect, so no value has to be passed along.
    Button(pane, "SelectTilt", {-280.0f, -20.0f}, {240.0f, 160.0f}, "race_tilt", select, "SelectTilt");
    Button(pane, "SelectButtons", {0.0f, -20.0f}, {240.0f, 160.0f}, "race_buttons", select, "SelectButtons");
    Button(pane, "SelectSwipe", {280.0f, -20.0f}, {240.0f, 160.0f}, "race_swipe", select, "SelectSwipe");
    pane.SetActive(false);
    display.paneControllsSelect = &pane;
}

engine::Object& Hint(engine::Object& parent, const std::string& name, engine::Ref<engine::TextMesh>* text) {
    engine::Object& bubble = Child(parent, name, {0.0f, 0.0f, -3.0f});
    AddQuad(bubble, "Bubble", {300.0f, 60.0f}, {0.0f, 0.0f, 1.0f}, BlendedMaterial({1.0f, 1.0f, 1.0f, 0.9f}));
    engine::TextMesh& label = AddText(bubble, "Text", "", {0.0f, 0.0f, -1.0f}, kSmallText * 0.8f,
                                      engine::TextAnchor::MiddleCenter, {0.05f, 0.05f, 0.1f, 1.0f});
    // The caller passes the address of the controller's field to receive the label, or null when
    // it doesn't need it; the bubble is made either way.
    if (text) *text = &label;
    bubble.SetActive(false);
    return bubble;
}

void BuildLesson(engine::Object& root, GameInterface& display) {
    engine::Object& object = Child(root, "Tutorial", {0.0f, 0.0f, -3.0f});
    auto& lesson = object.AddComponent<TutorialController>();
    // Lays a glow where a real control stands, or gives null when the display lacks that control,
    // so the lesson must allow for missing buttons. The position is copied once: it fits only
    // while the control's parent has the same x and y origin as this object, and it doesn't follow
    // a control moved later.
    const auto copy = [&object](const char* name, engine::Object* control) -> engine::Object* {
        if (!control) return nullptr;
        engine::Object& shadow = Child(object, name, control->GetTransform().LocalPosition());
        // The lesson's origin is at z -3, so an offset of 1.5 leaves the glow 1.5 in front of the
        // control it marks.
        AddQuad(shadow, "Glow", {200.0f, 200.0f}, {0.0f, 0.0f, 1.5f},
                BlendedMaterial({1.0f, 1.0f, 0.6f, 0.25f}));
        return &shadow;
    };
    lesson.throttleButton =
        copy("TutorialThrottle", display.throttleButton ? &display.throttleButton->GetObject() : nullptr);
    lesson.brakeButton =
        copy("TutorialBrake", display.brakeButton ? &display.brakeButton->GetObject() : nullptr);
    lesson.leftArrowButton =
        copy("TutorialLeftArrow", display.leftArrow ? &display.leftArrow->GetObject() : nullptr);
    lesson.rightArrowButton =
        copy("TutorialRightArrow", display.rightArrow ? &display.rightArrow->GetObject() : nullptr);
    engine::Object& bigLeft = Child(object, "BigBrakeLeft", {-320.0f, -280.0f, 0.0f});
    AddQuad(bigLeft, "Glow", {300.0f, 150.0f}, {}, BlendedMaterial({1.0f, 0.4f, 0.3f, 0.35f}));
    // The glow copies stay active under the hidden lesson, but this and the following helpers are
    // switched off one by one, so switching on the lesson alone doesn't show them.
    bigLeft.SetActive(false);
    lesson.bigButtonBrakeLeft = &bigLeft;
    engine::Object& bigRight = Child(object, "BigBrakeRight", {320.0f, -280.0f, 0.0f});
    AddQuad(bigRight, "Glow", {300.0f, 150.0f}, {}, BlendedMaterial({1.0f, 0.4f, 0.3f, 0.35f}));
    bigRight.SetActive(false);
    lesson.bigButtonBrakeRight = &bigRight;
    engine::Object& finger = Child(object, "Finger", {0.0f, -200.0f, -2.0f});
    AddQuad(finger, "Tip", {50.0f, 70.0f}, {}, FlatMaterial({1.0f, 0.85f, 0.7f, 1.0f}));
    finger.SetActive(false);
    lesson.finger = &finger;
    engine::Object& tilt = Child(object, "TiltHint", {0.0f, 120.0f, -2.0f});
    AddCaption(tilt, "Text", "race_tiltToSteer", {}, kText, engine::TextAnchor::MiddleCenter, kGold);
    tilt.SetActive(false);
    lesson.tiltHint = &tilt;
    lesson.hint = &Hint(object, "Hint", &lesson.tutorialText);
    // Both bubbles are built at the same place. To show them together, one has to be moved first.
    lesson.secondHint = &Hint(object, "SecondHint", &lesson.secondTutorialText);
    engine::Object& information = Child(object, "Information", {0.0f, 200.0f, -2.0f});
    lesson.tutorialInfoTopText = &AddCaption(information, "Top", "race_learnControls", {}, kText);
    information.SetActive(false);
    lesson.tutorialInformation = &information;
    // Done last, after the whole lesson is filled; switching this object on again brings back just
    // the parts that are themselves active.
    object.SetActive(false);
    display.tutorialController = &lesson;
}

StageMissions& BuildStoryBars(engine::Object& root) {
    engine::Object& missionsObject = Child(root, "StageMissions", {-420.0f, 200.0f, -1.0f});
    auto& missions = missionsObject.AddComponent<StageMissions>();
    missions.missionSprites = {"UI/mission_overtake", "UI/mission_one_wheel", "UI/mission_wrong_way"};
    // Only the template is stored here. This one and the summary's are separate prefabs with their
    // own names, though built by the same function.
    missions._MissionUI = MissionLineTemplate("MissionLine");

    engine::Object& distance = Child(root, "StageDistance", {0.0f, 260.0f, -1.0f});
    auto& bar = distance.AddComponent<StageDistance>();
    AddQuad(distance, "Track", {400.0f, 14.0f}, {0.0f, 0.0f, 1.0f},
            BlendedMaterial({1.0f, 1.0f, 1.0f, 0.3f}));
    // The parent sits at the track's left end and the fill's centre 200 to the right of it, so the
    // fill's left edge lies on the parent's origin. Scaling the parent in x therefore grows the
    // bar rightwards only: 0 is empty, and 0.5 covers -200 to 0.
    engine::Object& progress = Child(distance, "Progress", {-200.0f, 0.0f, 0.0f});
    AddQuad(progress, "Fill", {400.0f, 14.0f}, {200.0f, 0.0f, 0.5f}, FlatMaterial({0.2f, 0.8f, 0.3f, 1.0f}));
    progress.GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
    bar._Progress = &progress;
    // Empty objects marking the ends of the 400-wide track. They, the fill's offset and the
    // track's width depend on each other and have to change together.
    bar._Left = &Child(distance, "Left", {-200.0f, 0.0f, 0.0f});
    bar._Right = &Child(distance, "Right", {200.0f, 0.0f, 0.0f});
    bar._MidPoint = engine::MakePrefab("GateMarker", [](engine::Object& marker) {
        // Puts the marker on the interface's layer before its quad is made; the time gate below
        // gets no such call, as it belongs to the world.
        marker.SetLayer(engine::Layers::UI);
        AddQuad(marker, "Mark", {12.0f, 40.0f}, {}, FlatMaterial({1.0f, 0.85f, 0.2f, 1.0f}));
    });
    return missions;
}

engine::PrefabRef TimeGateTemplate() {
    return engine::MakePrefab("TimeGate", [](engine::Object& gate) {
        const engine::Color post{0.95f, 0.75f, 0.1f, 1.0f};
        // The posts' inner faces are at z 8.3 on either side, outside the outermost lane line of
        // even the widest road, 2 * 3.9 = 7.8. The beam's 17.4 reaches exactly to their outer
        // faces at 8.7, and it spans y 4.7 to 5.3 over posts 5 high.
        AddBox(gate, "LeftPost", {0.4f, 5.0f, 0.4f}, {0.0f, 2.5f, 8.5f}, LitMaterial(post));
        AddBox(gate, "RightPost", {0.4f, 5.0f, 0.4f}, {0.0f, 2.5f, -8.5f}, LitMaterial(post));
        AddBox(gate, "Beam", {0.4f, 0.6f, 17.4f}, {0.0f, 5.0f, 0.0f}, LitMaterial(post));
    });
}

}  // namespace

void BuildRaceWindows(GameInterface& display, GameController& race) {
    engine::Object& root = display.GetObject();
    BuildPauseButtons(display);
    BuildRaceOptions(display);
    BuildLoadingAndRefill(root, display);
    BuildRevive(root, display);
    // Built in every mode, since nothing here asks for story mode, and left active, unlike the
    // windows.
    StageMissions& missions = BuildStoryBars(root);
    ResultWindow& result = BuildResult(root, display);
    StageSummary& summary = BuildSummary(root, display, missions);
    ResultBonusWindow& daily = BuildDailyWindow(root, display);
    BuildControlChoice(root, display);
    BuildLesson(root, display);
    // The chooser sits on the display's own object, not inside one of the windows, which are
    // switched off at this point. It gets components rather than objects, which is why these three
    // builders return them.
    auto& chooser = root.AddComponent<ShowResultsOrVideo>();
    chooser._ResultWindow = &result;
    chooser._StageSummary = &summary;
    chooser._ResultBonusWindow = &daily;
    display._ShowResultsOrVideo = &chooser;
    // Only the template is handed over; placing gates on the road is left to the GameController.
    race.TimeGate = TimeGateTemplate();
}

}  // namespace content
