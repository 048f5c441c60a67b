#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayout.h"

namespace {

class LayoutTest : public ::testing::Test {
protected:
    LayoutTest() { canvasObject.AddComponent<engine::Canvas>().SetReferenceSize({800, 600}); }

    engine::Object& Child(engine::Object& parent, const char* name) {
        auto& child = engine::CreateObject(name);
        child.GetTransform().SetParent(&parent.GetTransform(), false);
        return child;
    }

    engine::Engine engine;
    engine::Object& canvasObject = engine::CreateObject("Canvas");
};

TEST_F(LayoutTest, AnchorsPivotAndSizePlaceTheElement) {
    auto& panel = engine::RectTransform::Of(Child(canvasObject, "Panel"));
    // Stretched over the canvas's right half, 20 units in from top and bottom.
    panel.SetAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
    panel.SetSizeDelta({0, -40});
    EXPECT_EQ(panel.Size(), glm::vec2(400, 560));
    EXPECT_EQ(panel.GetTransform().LocalPosition(), glm::vec3(200, 0, 0));

    // A button in the panel's bottom-left corner, pivot at its own corner.
    auto& button = engine::RectTransform::Of(Child(panel.GetObject(), "Button"));
    button.SetAnchors({0, 0}, {0, 0});
    button.SetPivot({0, 0});
    button.SetSizeDelta({50, 30});
    button.SetAnchoredPosition({10, 5});
    EXPECT_EQ(button.GetTransform().LocalPosition(), glm::vec3(-190, -275, 0));

    // Moving the pivot moves the rectangle, not the anchored point.
    button.SetPivot({1, 1});
    const engine::Rect moved = button.RectInParent();
    EXPECT_EQ(engine::RectMin(moved), glm::vec2(-240, -305));

    // Resizing the parent re-lays the children out.
    panel.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, 300);
    EXPECT_FLOAT_EQ(panel.Size().y, 300.0f);
    EXPECT_FLOAT_EQ(button.GetTransform().LocalPosition().y, -145.0f);
}

TEST_F(LayoutTest, VerticalLayoutStacksParagraphsAndFitsTheirHeight) {
    auto& content = engine::RectTransform::Of(Child(canvasObject, "Content"));
    content.SetSizeDelta({400, 10});
    auto& layout = content.GetObject().AddComponent<engine::VerticalLayout>();
    layout.spacing = 10;
    const char* paragraphs[] = {"one line", "a\nthree\nline paragraph", ""};
    for (const char* words : paragraphs) {
        auto& paragraph = Child(content.GetObject(), "Paragraph");
        engine::RectTransform::Of(paragraph);
        auto& text = paragraph.AddComponent<engine::Text>();
        text.text = words;
        text.fontSize = 20;
    }
    engine::Canvas::ForceUpdateCanvases();

    // The estimate: 1.15 em per line.
    const float line = 23.0f;
    auto* first = content.GetTransform().GetChild(0)->GetObject().GetComponent<engine::RectTransform>();
    auto* second = content.GetTransform().GetChild(1)->GetObject().GetComponent<engine::RectTransform>();
    EXPECT_NEAR(first->Size().y, line, 1e-4f);
    EXPECT_NEAR(second->Size().y, 3 * line, 1e-4f);
    EXPECT_FLOAT_EQ(second->Size().x, 400.0f);
    EXPECT_NEAR(content.Size().y, 5 * line + 20, 1e-3f);
    // Tops line up under each other: the second starts one line and one gap below the first.
    EXPECT_NEAR(engine::RectMax(first->RectInParent()).y - engine::RectMax(second->RectInParent()).y,
                line + 10, 1e-3f);
}

}  // namespace
