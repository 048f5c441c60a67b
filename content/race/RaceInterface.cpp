/*
 * Builds the race's interface in code and gives the GameInterface display pointers to the pieces
 * it works with. BuildRaceInterface makes the camera first, because elements kept to a screen edge
 * need it, then the root with the display, and then the controls, statistics and overlays under
 * that root. The camera looks towards larger z, so a piece with a smaller z lies nearer to it, and
 * the z values settle what covers what. Push buttons are tied to a target component and a method
 * name held as a string; the other controls are handed to the display as pointers.
 */
#include "content/race/RaceInterface.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/race/DisplayParts.h"
#include "content/race/RaceImages.h"
#include "content/race/RaceLook.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/Zarn/Localization/TMFontLabel.h"
#include "game/menus/widgets/SpritesTimer.h"
#include "game/race/ArrowIndicator.h"
#include "game/race/FloatingText.h"
#include "game/race/GameController.h"
#include "game/race/GameInterface.h"
#include "game/race/UIFloatingElement.h"
#include "game/race/WhiteScreen.h"
#include "game/race/input/GameBoolButton.h"
#include "game/race/input/GameButton.h"
#include "game/race/input/MultiTouchManager.h"
#include "game/race/input/SwipeController.h"
#include "game/race/input/TurnButton.h"

namespace content {

namespace {

// The base character size, scaled where it is used: a window's title takes 0.6 * 1.3 = 0.78 and
// the clock 0.6 * 1.2 = 0.72.
constexpr float kText = 0.6f;
constexpr float kSmallText = 0.45f;
constexpr float kBigText = 2.0f;
// Depth of the control colliders, so that the dispatcher's rays meet them.
constexpr float kColliderDepth = 10.0f;

const engine::Color kWhite{1.0f};
const engine::Color kPanel{0.05f, 0.07f, 0.1f, 0.75f};
// Under the score, lives and gauge: dark enough for white text on the desert's and the snow's skies.
const engine::Color kPlate{0.03f, 0.04f, 0.07f, 0.62f};
// The lives row: hearts of this many pixels, as many as fit before the number takes over.
constexpr int kHearts = 5;
// Becomes a scale through the 64 texels of the heart image: 38 / 64 * 100 = 59.375. With hearts 44
// units apart this leaves 6 units between neighbours.
constexpr float kHeartPixels = 38.0f;
// The bonus banners' row, below the lives.
constexpr float kBannerY = 140.0f;

// A control: its collider (what the dispatcher's rays hit), a plate and a label.
engine::Object& Control(engine::Object& parent, const std::string& name, const glm::vec2& at,
                        const glm::vec2& size, const engine::Color& color, const std::string& labelId) {
    engine::Object& control = Child(parent, name, {at, 0.0f});
    control.AddComponent<engine::BoxCollider>().SetSize({size, kColliderDepth});
    // The plate lies 1 behind the control and the label 1 in front, so the text stays readable.
    // The touch area is the collider on the control itself, so moving or scaling the plate does
    // not change where a finger counts.
    AddQuad(control, "Plate", size, {0.0f, 0.0f, 1.0f}, BlendedMaterial(color));
    AddCaption(control, "Label", labelId, {0.0f, 0.0f, -1.0f}, kText);
    return control;
}

// The method is only a string here, so the compiler does not check it: renaming Pause,
// CloseTutorialPopup or ChangeToTPPorFPP in the game classes means changing the strings passed to
// this function too.
GameButton& PushButton(engine::Object& parent, const std::string& name, const glm::vec2& at,
                       const std::string& labelId, engine::Component& target, const std::string& method) {
    engine::Object& object = Control(parent, name, at, {80.0f, 80.0f}, {0.1f, 0.1f, 0.12f, 0.7f}, labelId);
    auto& button = object.AddComponent<GameButton>();
    button.control = &target;
    button.methodName = method;
    return button;
}

// Only records the camera and the side; nothing is moved here. The element should already stand at
// its place in the 1280 x 720 layout.
void KeepToSide(engine::Object& element, engine::Camera& camera, UIFloatingElement::Side side) {
    auto& floating = element.AddComponent<UIFloatingElement>();
    floating.cam = &camera;
    floating.side = side;
}

// The title takes the upper half of the 72 high plate, at y 14; callers add the changing value in
// the lower half, at y -16.
engine::Object& Banner(engine::Object& parent, const std::string& name, const glm::vec2& at,
                       const std::string& titleId, const engine::Color& color) {
    engine::Object& banner = Child(parent, name, {at, 0.0f});
    AddQuad(banner, "Plate", {GameInterface::kBannerSlide, 72.0f}, {0.0f, 0.0f, 1.0f},
            BlendedMaterial(color));
    AddCaption(banner, "Title", titleId, {0.0f, 14.0f, 0.0f}, kSmallText);
    return banner;
}

engine::PrefabRef FloatingTextTemplate(const std::string& name) {
    return engine::MakePrefab(name, [](engine::Object& root) {
        // Set before the text is added, because Child copies the parent's layer when it creates an
        // object and the interface camera draws the UI layer alone.
        root.SetLayer(engine::Layers::UI);
        auto& floating = root.AddComponent<FloatingText>();
        floating.speed = 90.0f;
        floating.timeLife = 1.2f;
        floating.textMesh = &AddText(root, "Text", "+ 0", {}, kText * 1.4f);
    });
}

engine::Camera& BuildInterfaceCamera() {
    engine::Object& object = engine::CreateObject("InterfaceCamera");
    object.SetLayer(engine::Layers::UI);
    object.GetTransform().SetPosition(kInterfaceCameraPosition);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    // Half the height, so 720 units fill the screen from top to bottom whatever its width; a wider
    // screen shows more units at the sides.
    camera.SetOrthographicSize(kInterfaceHalfHeight);
    // The camera stands 100 units in front of the interface's centre, so pieces with z offsets of
    // a few units fall well between the two planes.
    camera.SetNearClipPlane(0.3f);
    camera.SetFarClipPlane(2000.0f);
    camera.SetDepth(1.0f);
    // Clearing depth alone keeps the picture already drawn by a camera of lower depth, while that
    // picture's depth values cannot hide the interface.
    camera.SetClear(engine::Camera::ClearFlags::Depth);
    camera.SetCullingMask(engine::LayerMask::Of(engine::Layers::UI));
    // The dispatcher takes the camera on its object when it is created.
    object.AddComponent<MultiTouchManager>();
    return camera;
}

// Some controls share a place: LeftArrow lies on Brake, RightArrow on Throttle, and SwipePad
// covers Brake as well. None is switched off here; the display gets a pointer to each of them.
void BuildControls(engine::Object& root, GameInterface& display, GameController& race,
                   engine::Camera& camera) {
    const engine::Color go{0.1f, 0.7f, 0.25f, 0.6f};
    const engine::Color stop{0.8f, 0.12f, 0.1f, 0.6f};
    const engine::Color steer{0.15f, 0.35f, 0.8f, 0.5f};
    display.throttleButton = &Control(root, "Throttle", {540.0f, -250.0f}, {200.0f, 200.0f}, go, "race_gas")
                                  .AddComponent<GameBoolButton>();
    display.brakeButton = &Control(root, "Brake", {-540.0f, -250.0f}, {200.0f, 200.0f}, stop, "race_brake")
                               .AddComponent<GameBoolButton>();
    engine::Object& bigBrake =
        Control(root, "BigBrake", {0.0f, -280.0f}, {260.0f, 150.0f}, stop, "race_brake");
    // In front of the brake, which may be widened under it.
    bigBrake.GetTransform().SetLocalPosition({0.0f, -280.0f, -2.0f});
    display.bigBrakeButton = &bigBrake.AddComponent<GameBoolButton>();
    // Its plate is a low strip along the bottom of its area, so that the car above it stays in sight.
    if (engine::Transform* plate = bigBrake.GetTransform().Find("Plate")) {
        plate->SetLocalPosition({0.0f, -50.0f, 1.0f});
        // 150 * 0.34 = 51 units high; centred on y -50 the strip runs from about -75 to -25, the
        // foot of an area that spans -75 to 75. The collider keeps the full 260 x 150.
        plate->SetLocalScale({1.0f, 0.34f, 1.0f});
    }
    // The label follows the plate down. Its z is given again as -1, since the call replaces all
    // three coordinates and the text must stay in front of the plate.
    if (engine::Transform* label = bigBrake.GetTransform().Find("Label"))
        label->SetLocalPosition({0.0f, -50.0f, -1.0f});
    // Takes the objects of both brakes, so it can only be filled in once they are built.
    auto& plates = root.AddComponent<BrakePlates>();
    plates.brake = &display.brakeButton->GetObject();
    plates.bigBrake = &bigBrake;
    auto& leftArrow =
        Control(root, "LeftArrow", {-540.0f, -250.0f}, {180.0f, 180.0f}, steer, "race_steerLeft")
            .AddComponent<TurnButton>();
    leftArrow.turnSide = TurnButton::left;
    display.leftArrow = &leftArrow;
    auto& rightArrow =
        Control(root, "RightArrow", {540.0f, -250.0f}, {180.0f, 180.0f}, steer, "race_steerRight")
            .AddComponent<TurnButton>();
    rightArrow.turnSide = TurnButton::right;
    display.rightArrow = &rightArrow;
    // Spans x -640 to 0 and y -360 to 40, the left half of the screen to a little above the
    // middle; an alpha of 0.08 keeps the road visible through it.
    auto& swipe = Control(root, "SwipePad", {-320.0f, -160.0f}, {640.0f, 400.0f}, {1.0f, 1.0f, 1.0f, 0.08f},
                          "race_swipe")
                      .AddComponent<SwipeController>();
    // A finger may slide across the whole screen while it steers.
    swipe.canMoveOutside = true;
    display.swipe = &swipe;
    display.hornButton =
        &Control(root, "Horn", {560.0f, -60.0f}, {120.0f, 120.0f}, {0.9f, 0.75f, 0.1f, 0.6f}, "race_horn")
             .AddComponent<GameBoolButton>();
    // Tied to the same method of the display as ResumeButton in the pause window. The display
    // keeps the button's object here, not its GameButton.
    display.pauseButton =
        &PushButton(root, "PauseButton", {590.0f, 310.0f}, "race_pause", display, "Pause").GetObject();
    // The target is the race controller, not the display, which only keeps the button's object.
    display.cameraButton =
        &PushButton(root, "CameraButton", {590.0f, 210.0f}, "race_camera", race, "ChangeToTPPorFPP")
             .GetObject();
    // Screens wider or narrower than 16:9 keep the controls at their distance from the nearer edge.
    for (const char* name : {"Throttle", "RightArrow", "Horn", "PauseButton", "CameraButton"})
        KeepToSide(root.GetTransform().Find(name)->GetObject(), camera, UIFloatingElement::Right);
    // A name in these lists must be that of a control built above, because the result of Find is
    // used directly. BigBrake is in neither list: it stands in the middle of the screen.
    for (const char* name : {"Brake", "LeftArrow", "SwipePad"})
        KeepToSide(root.GetTransform().Find(name)->GetObject(), camera, UIFloatingElement::Left);
}

void BuildStatistics(engine::Object& root, GameInterface& display, engine::Camera& camera) {
    engine::Object& statistics = Child(root, "Statistics", {0.0f, 0.0f, -1.0f});
    display.statistics = &statistics;
    // The slots must exist before stat writes to them by index. It is called for five of the
    // seven, so code that walks the list has to expect empty slots.
    display.statTexts.assign(7, {});
    const auto stat = [&display](int index, engine::TextMesh& text) {
        display.statTexts[static_cast<std::size_t>(index)] = &text;
    };

    // The texts hang from their upper left corner at (-600, 320). The backing, centred at (100,
    // -38) from there, spans x -620 to -380 and y 240 to 324 on the screen, a margin of 20 to the
    // left of the text.
    engine::Object& points = Child(statistics, "Points", {-600.0f, 320.0f, 0.0f});
    // A dark plate under the score, so that it reads on a bright sky as on the night.
    AddQuad(points, "Backing", {240.0f, 84.0f}, {100.0f, -38.0f, 1.0f}, BlendedMaterial(kPlate));
    AddCaption(points, "Title", "race_score", {0.0f, 0.0f, 0.0f}, kSmallText, engine::TextAnchor::UpperLeft);
    stat(GameInterface::kScoreText,
         AddText(points, "ScoreText", "0", {0.0f, -28.0f, 0.0f}, kText, engine::TextAnchor::UpperLeft));
    KeepToSide(points, camera, UIFloatingElement::Left);
    display.pointsObject = &points;

    // Stands exactly where Points stands, so only one of the two can be read at a time; both are
    // built active and handed to the display.
    engine::Object& money = Child(statistics, "Money", {-600.0f, 320.0f, 0.0f});
    AddQuad(money, "Backing", {240.0f, 84.0f}, {100.0f, -38.0f, 1.0f}, BlendedMaterial(kPlate));
    AddCaption(money, "Title", "race_cash", {0.0f, 0.0f, 0.0f}, kSmallText, engine::TextAnchor::UpperLeft);
    stat(GameInterface::kDailyCashText, AddText(money, "CashText", "0", {0.0f, -28.0f, 0.0f}, kText,
                                                engine::TextAnchor::UpperLeft, {0.5f, 1.0f, 0.5f, 1.0f}));
    KeepToSide(money, camera, UIFloatingElement::Left);
    display.moneyObject = &money;

    // Starts 14 units below the backing of the score, whose lower edge is at y 240.
    engine::Object& lives = Child(statistics, "Lives", {-600.0f, 226.0f, 0.0f});
    auto& row = lives.AddComponent<HeartRow>();
    for (int i = 0; i < kHearts; ++i) {
        // The centres run 20, 64, 108, 152, 196. The last heart ends at 196 + 19 = 215, just
        // before the number at 4 + 44 * 5 = 224.
        const float x = 20.0f + 44.0f * static_cast<float>(i);
        engine::Object& heart = Child(lives, "Heart" + std::to_string(i), {x, -20.0f, 0.0f});
        heart.GetTransform().SetLocalScale(glm::vec3(kHeartPixels / 64.0f * 100.0f));
        auto& picture = heart.AddComponent<engine::SpriteRenderer>();
        picture.sprite = kHeartImage;
        // Hearts start switched off and the number starts empty, so the row shows nothing until it
        // is given a count.
        heart.SetActive(false);
        row.hearts.emplace_back(&picture);
    }
    engine::TextMesh& livesText =
        AddText(lives, "LivesText", "", {4.0f + 44.0f * static_cast<float>(kHearts), 0.0f, 0.0f}, kText,
                engine::TextAnchor::UpperLeft);
    row.livesText = &livesText;
    // The row and the display's slot point at the same text, so a change made through one is seen
    // through the other.
    stat(GameInterface::kLivesText, livesText);
    KeepToSide(lives, camera, UIFloatingElement::Left);
    display.goLife = &lives;

    // Not a caption, because the string carries a number: GetText puts 90 into "race_clock" as the
    // first text, and the label attached below is given no text id.
    engine::TextMesh& clock = AddText(statistics, "ClockText",
                                      Zarn::Localization::LocalizationManager::GetText("race_clock", {"90"}),
                                      {0.0f, 320.0f, 0.0f}, kText * 1.2f);
    Zarn::Localization::TMFontLabel::Attach(clock);
    display.timeText = &clock;
    // A child of the clock's text, so it moves and hides with it. Its scale of 40 / 64 * 100 =
    // 62.5 follows the same rule as the hearts.
    engine::Object& icon = Child(clock.GetObject(), "ClockIcon", {-90.0f, 0.0f, 0.0f});
    icon.GetTransform().SetLocalScale(glm::vec3(40.0f / 64.0f * 100.0f));
    auto& sprite = icon.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = "UI/clock_green";
    auto& timer = icon.AddComponent<SpritesTimer>();
    // These names must match the ones RegisterRaceImages uses, since the pictures are found by
    // name.
    timer.green = "UI/clock_green";
    timer.red = "UI/clock_red";
    timer.renderer = &sprite;
    display.redGreenChanger = &timer;

    // Banners wait just off the left edge (the combo off the right one) and slide in by their width.
    const float hidden = 640.0f + GameInterface::kBannerSlide * 0.5f;
    // With a slide of 300, for example, hidden is 790: the plate spans -940 to -640, its right
    // edge on the screen's left edge, and a move of 300 brings its left edge there. The wrong way
    // banner waits in the same place.
    engine::Object& over100 =
        Banner(statistics, "Over100Banner", {-hidden, kBannerY}, "race_over100", {0.95f, 0.5f, 0.05f, 0.8f});
    stat(GameInterface::kOver100Text, AddText(over100, "Over100Text", "0", {0.0f, -16.0f, 0.0f}, kText));
    KeepToSide(over100, camera, UIFloatingElement::Left);
    display.over100Object = &over100;
    engine::Object& wrongWay =
        Banner(statistics, "WrongWayBanner", {-hidden, kBannerY}, "race_wrongWay", {0.85f, 0.1f, 0.1f, 0.8f});
    stat(GameInterface::kWrongWayText, AddText(wrongWay, "WrongWayText", "0", {0.0f, -16.0f, 0.0f}, kText));
    KeepToSide(wrongWay, camera, UIFloatingElement::Left);
    display.oppositeObject = &wrongWay;
    engine::Object& combo =
        Banner(statistics, "ComboBanner", {hidden, kBannerY}, "race_combo", {0.45f, 0.15f, 0.75f, 0.8f});
    display.comboText = &AddText(combo, "ComboText", "2", {0.0f, -16.0f, 0.0f}, kText);
    // Lies in front of the title and the number and covers the whole plate; with alpha 0 it is
    // invisible until its colour is changed.
    display.comboFlash = &AddQuad(combo, "ComboFlash", {GameInterface::kBannerSlide, 72.0f},
                                  {0.0f, 0.0f, -0.5f}, BlendedMaterial({1.0f, 1.0f, 1.0f, 0.0f}));
    KeepToSide(combo, camera, UIFloatingElement::Right);
    display.combo = &combo;

    engine::Object& gauge = Child(statistics, "Speedometer", {420.0f, 268.0f, 0.0f});
    // The cylinder is turned 90 degrees about x so that its round face, not its side, looks at the
    // camera. At z 2 it stays behind the texts and the needle.
    AddCylinder(gauge, "Dial", 74.0f, 1.0f, {0.0f, 0.0f, 2.0f}, BlendedMaterial(kPlate))
        .GetTransform()
        .SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto& dial = gauge.AddComponent<SpeedDial>();
    dial.speedText = &AddText(gauge, "SpeedText", "0", {0.0f, -30.0f, 0.0f}, kText);
    AddCaption(gauge, "Unit", "race_kmh", {0.0f, -54.0f, 0.0f}, 0.3f);
    // An empty pivot at the dial's centre. The pointer is 56 long and centred 26 above it, so it
    // reaches from -2 to 54, within the dial's radius of 74, and turning the pivot swings it about
    // its foot.
    engine::Object& needle = Child(gauge, "SpeedNeedle");
    AddBox(needle, "Pointer", {4.0f, 56.0f, 1.0f}, {0.0f, 26.0f, 0.0f},
           FlatMaterial({1.0f, 0.3f, 0.1f, 1.0f}));
    auto& arrow = needle.AddComponent<ArrowIndicator>();
    arrow._ValueRefference = ArrowIndicator::SPEED;
    // A range of 240 degrees; at its middle, angle 0, the pointer stands straight up as it is
    // built.
    arrow._MinAngle = 120.0f;
    arrow._MaxAngle = -120.0f;
    KeepToSide(gauge, camera, UIFloatingElement::Right);
}

// At z -8 a window lies in front of the other children of the root, and its panel, at -7, still
// covers the countdown digits at -6.
engine::Object& Window(engine::Object& root, const std::string& name, const std::string& titleId) {
    engine::Object& window = Child(root, name, {0.0f, 0.0f, -8.0f});
    AddQuad(window, "Panel", {620.0f, 380.0f}, {0.0f, 0.0f, 1.0f}, BlendedMaterial(kPanel));
    AddCaption(window, "Title", titleId, {0.0f, 100.0f, 0.0f}, kText * 1.3f);
    return window;
}

// The layers from back to front are the dark blend at -3, the cracks at -4, the white flash at -5,
// the digits at -6 and the windows at -8. Keep the gaps when adding one, as a window's panel sits
// 1 behind its origin.
void BuildOverlays(engine::Object& root, GameInterface& display) {
    engine::Object& flash = Child(root, "WhiteScreen", {0.0f, 0.0f, -5.0f});
    // Larger than the 1280 x 720 layout, so at a height of 720 it still covers screens up to 2000
    // units wide.
    AddQuad(flash, "Quad", {2000.0f, 900.0f}, {}, BlendedMaterial(kWhite));
    auto& white = flash.AddComponent<WhiteScreen>();
    // The renderer sits on the child "Quad", not on this object, hence the search through the
    // children.
    white.screenRenderer = flash.GetComponentInChildren<engine::MeshRenderer>(true);
    display.whiteScreen = &white;

    engine::Object& glass = Child(root, "BrokenGlass", {0.0f, 0.0f, -4.0f});
    std::vector<BoxPiece> cracks;
    // Nine rays 40 degrees apart, each of six small squares 60 to 360 units from the centre: ray 0
    // starts at (60, 0). All 54 pieces become one mesh.
    for (int i = 0; i < 9; ++i) {
        const float angle = static_cast<float>(i) * 40.0f;
        const glm::vec2 along{std::cos(glm::radians(angle)), std::sin(glm::radians(angle))};
        for (int step = 1; step <= 6; ++step)
            cracks.push_back({{6.0f, 6.0f, 1.0f}, {along * (60.0f * static_cast<float>(step)), 0.0f}});
    }
    AddBoxes(glass, "Cracks", cracks, {120.0f, 60.0f, 0.0f}, BlendedMaterial({0.9f, 0.95f, 1.0f, 0.8f}));
    glass.SetActive(false);
    display.brokenGlass = &glass;

    engine::Object& blend = Child(root, "Blend", {0.0f, 0.0f, -3.0f});
    AddQuad(blend, "Quad", {2000.0f, 900.0f}, {}, BlendedMaterial({0.0f, 0.0f, 0.0f, 0.5f}));
    blend.SetActive(false);
    display.blend = &blend;

    // The order matters: countingObjects holds "3" first and "1" last.
    for (const char* digit : {"3", "2", "1"}) {
        engine::TextMesh& count =
            AddText(root, std::string("Count") + digit, digit, {0.0f, 60.0f, -6.0f}, kBigText);
        count.GetObject().SetActive(false);
        display.countingObjects.emplace_back(&count.GetObject());
    }

    engine::Object& pause = Window(root, "PauseWindow", "race_paused");
    PushButton(pause, "ResumeButton", {0.0f, -60.0f}, "race_resume", display, "Pause");
    pause.SetActive(false);
    display.pauseWindow = &pause;

    engine::Object& tip = Window(root, "Over100Popup", "race_over100");
    AddCaption(tip, "Tip", "race_over100Tip", {0.0f, 20.0f, 0.0f}, kSmallText);
    PushButton(tip, "OkButton", {0.0f, -100.0f}, "button_ok", display, "CloseTutorialPopup");
    tip.SetActive(false);
    display.over100Popup = &tip;
}

}  // namespace

// Each call creates a new camera and a new root, so it is meant to run once per race scene. The
// root gets its layer before anything is added, because every child copies it on creation.
GameInterface& BuildRaceInterface(GameController& race) {
    engine::Camera& camera = BuildInterfaceCamera();
    engine::Object& root = engine::CreateObject("Interface");
    root.SetLayer(engine::Layers::UI);
    root.GetTransform().SetPosition(kInterfaceCenter);
    auto& display = root.AddComponent<GameInterface>();
    BuildControls(root, display, race, camera);
    BuildStatistics(root, display, camera);
    BuildOverlays(root, display);
    // The three templates look the same and differ only in name.
    display.pointsFloatingText = FloatingTextTemplate("FloatingPoints");
    display.cashFloatingText = FloatingTextTemplate("FloatingCash");
    display.timeFloatingText = FloatingTextTemplate("FloatingTime");
    return display;
}

}  // namespace content
