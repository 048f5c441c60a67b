/*
 * Checks the widgets without a screen: graphics in draw order, a scroll view with its bar, a
 * dropdown and a text field. Tests set values or send pointer events directly, then step the
 * engine where a result depends on time, as with the fling and the link between view and bar.
 * Subscribed callbacks record what dropdown and field report, so missing and repeated
 * notifications both show up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"

namespace {

// An eighth of a second is exact in binary, so repeated steps add no rounding to the time.
constexpr float kFrame = 0.125f;

TEST(GraphicTest, BackendsFindActiveGraphicsInAStableDrawOrder) {
    engine::Engine engine;
    auto& a = engine::CreateObject("a").AddComponent<engine::SpriteRenderer>();
    auto& b = engine::CreateObject("b").AddComponent<engine::TextMesh>();
    auto& c = engine::CreateObject("c").AddComponent<engine::SpriteRenderer>();
    auto& hidden = engine::CreateObject("hidden").AddComponent<engine::SpriteRenderer>();
    auto& doomed = engine::CreateObject("doomed").AddComponent<engine::TextMesh>();
    // Found by ActiveOf like the others, but absent from the world draw order.
    engine::CreateObject("image").AddComponent<engine::Image>();
    // The highest order draws last although a was created first; b and c tie and keep their
    // creation order.
    a.sortingOrder = 2;
    hidden.GetObject().SetActive(false);
    engine::Destroy(&doomed.GetObject());
    engine.Step();

    EXPECT_EQ(engine::Graphic::WorldInDrawOrder(), (std::vector<engine::Graphic*>{&b, &c, &a}));
    EXPECT_EQ(engine::Graphic::ActiveOf<engine::TextMesh>(), (std::vector<engine::TextMesh*>{&b}));
    EXPECT_EQ(engine::Graphic::ActiveOf<engine::Image>().size(), 1u);
}

// The game's stoppable scroll view ends a drag from its drag step.
class StoppingScroll : public engine::ScrollRect {
public:
    bool dragStop = false;
    void OnDrag(engine::PointerEvent& event) override {
        if (dragStop) {
            // The base OnDrag is skipped, so the step that ends the drag does not move the
            // content.
            event.dragging = false;
            OnEndDrag(event);
            return;
        }
        engine::ScrollRect::OnDrag(event);
    }
};

class ScrollTest : public ::testing::Test {
protected:
    ScrollTest() {
        auto& view = engine::RectTransform::Of(scrollObject);
        view.SetSizeDelta({200, 400});
        auto& contentObject = engine::CreateObject("content");
        contentObject.GetTransform().SetParent(&scrollObject.GetTransform(), false);
        auto& content = engine::RectTransform::Of(contentObject);
        // The content is 1000 high in a view of 400, which leaves 600 units to scroll and gives
        // the bar a handle size of 400 / 1000 = 0.4.
        content.SetSizeDelta({200, 1000});
        scroll.content = &content;
        scroll.verticalScrollbar = &bar;
        scroll.horizontal = false;
    }
    void Drag(float fromY, float toY) {
        engine::PointerEvent event{{0, fromY}, {}, false};
        scroll.OnBeginDrag(event);
        event.position.y = toY;
        scroll.OnDrag(event);
        // This is the only time that passes during the drag, so the speed of the fling has to come
        // from it. Releasing before the step would leave no time to measure.
        engine.Step(kFrame);
        scroll.OnEndDrag(event);
    }

    // Members are initialised in the order they are declared: the engine has to exist before
    // objects are created, and scrollObject before scroll is added to it.
    engine::Engine engine;
    engine::Object& scrollObject = engine::CreateObject("scroll");
    StoppingScroll& scroll = scrollObject.AddComponent<StoppingScroll>();
    engine::Scrollbar& bar = engine::CreateObject("bar").AddComponent<engine::Scrollbar>();
};

TEST_F(ScrollTest, NormalizedPositionsDragsAndInertiaStayWithinTheContent) {
    scroll.SetVerticalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
    // The view is 400 high around its centre, so its top edge lies at 200.
    EXPECT_FLOAT_EQ(engine::RectMax(scroll.content->RectInParent()).y, 200.0f)
        << "the content's top at the view's top";
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(bar.Value(), 1.0f);
    EXPECT_FLOAT_EQ(bar.Size(), 0.4f);

    // Dragging up by 150 scrolls down by 150 of the 600 hidden units; the fling goes on after release.
    Drag(0, 150);
    const float released = scroll.VerticalNormalizedPosition();
    // 1 - 150 / 600 = 0.75, where 1 is the top and 0 the bottom.
    EXPECT_NEAR(released, 0.75f, 1e-5f);
    engine.Step(kFrame);
    EXPECT_LT(scroll.VerticalNormalizedPosition(), released);
    // Five seconds in all, long enough for the fling to reach the end, where the speed must drop
    // to zero as well.
    engine.Run(40, kFrame);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.0f) << "stopped at the bottom, not past it";
    EXPECT_EQ(scroll.Velocity(), glm::vec2(0.0f));

    // A bar moved by the player drives the view.
    bar.SetValue(0.5f);
    // View and bar are matched during a step, in both directions: earlier the bar followed the
    // view, here the view follows the bar.
    engine.Step(kFrame);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.5f, 1e-5f);
}

TEST_F(ScrollTest, ADragStepCanEndTheDrag) {
    scroll.dragStop = true;
    const float before = scroll.VerticalNormalizedPosition();
    engine::PointerEvent event{{0, 0}, {}, false};
    scroll.OnBeginDrag(event);
    event.position.y = 100;
    // An ordinary drag of 100 would shift the position by 100 / 600, so an unchanged position
    // shows that the step was dropped.
    scroll.OnDrag(event);
    EXPECT_FALSE(event.dragging);
    EXPECT_FALSE(scroll.IsDragging());
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), before);
}

TEST(DropdownTest, ValuesClampNotifyOnceAndRefreshTheCaption) {
    engine::Engine engine;
    auto& dropdown = engine::CreateObject("day").AddComponent<engine::Dropdown>();
    auto& caption = engine::CreateObject("caption").AddComponent<engine::Text>();
    dropdown.captionText = &caption;
    std::vector<int> seen;
    dropdown.onValueChanged.Subscribe([&](int v) { seen.push_back(v); });

    dropdown.SetValue(3);
    EXPECT_EQ(dropdown.Value(), 0) << "no options: nothing to select";
    dropdown.AddOptions({"01", "02", "03"});
    dropdown.RefreshShownValue();
    EXPECT_EQ(caption.text, "01");
    // 7 is clamped to the last index, 2, and reported. Setting 2 again changes nothing and stays
    // silent, and the silent setter still updates the caption.
    dropdown.SetValue(7);
    dropdown.SetValue(2);
    dropdown.SetValueWithoutNotify(1);
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_EQ(caption.text, "02");
}

TEST(InputFieldTest, TextIsLimitedAndEndEditReportsIt) {
    engine::Engine engine;
    auto& field = engine::CreateObject("name").AddComponent<engine::InputField>();
    auto& shown = engine::CreateObject("text").AddComponent<engine::Text>();
    field.textComponent = &shown;
    field.characterLimit = 4;
    std::vector<std::string> ended;
    field.onEndEdit.Subscribe([&](std::string text) { ended.push_back(std::move(text)); });

    field.ActivateInputField();
    // The limit counts characters, not bytes: each \xc3\xa9 is one character in two UTF-8 bytes,
    // so the four kept take six bytes. Cutting at four bytes would split the second accented
    // letter.
    field.SetText("\xc3\xa9t\xc3\xa9 2024");
    EXPECT_EQ(field.GetText(), "\xc3\xa9t\xc3\xa9 ");
    EXPECT_EQ(shown.text, field.GetText());
    field.DeactivateInputField();
    // The field is no longer active, so ending the edit again must not report a second time.
    field.DeactivateInputField();
    EXPECT_EQ(ended, (std::vector<std::string>{"\xc3\xa9t\xc3\xa9 "}));
}

}  // namespace
