/*
 * Checks how marked-up text becomes styled characters and then placed glyphs. ParseRichText turns
 * UTF-8 with tags into code points with a tint for each; TextLayout measures or lays out the
 * result with faces taken from FontFaces. The layout tests run against the fonts installed on the
 * machine, so they compare sizes with one another and allow margins instead of expecting exact
 * pixels.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/gl/RichText.h"
#include "engine/gl/TextLayout.h"

namespace {

using engine::gl::FontFaces;
using engine::gl::ParseRichText;
using engine::gl::TextLayout;
using engine::gl::TextStyle;

TEST(RichTextTest, KnownTagsGoUnknownOnesStay) {
    struct Case {
        const char* input;
        const char32_t* shown;
    };
    // Only a well-formed, known tag vanishes; a bad colour value leaves its opening tag as text,
    // though the closing tag still goes. The bytes C0 AF are an overlong UTF-8 form, so each
    // becomes its own U+FFFD and no slash appears.
    const Case cases[] = {
        {"<b>Bold</b> <i>it</i> <size=30>big</size>", U"Bold it big"},
        {"<color=#ff0000>red</color>", U"red"},
        {"<color=nope>x</color>", U"<color=nope>x"},
        {"a < b > c", U"a < b > c"},
        {"<unclosed", U"<unclosed"},
        {"\xff"
         "ok",
         U"\xFFFDok"},
        {"\xc0\xaf", U"\xFFFD\xFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(ParseRichText(c.input, true).text, c.shown);
    }
    EXPECT_EQ(ParseRichText("<b>x</b>", false).text, U"<b>x</b>");
}

TEST(RichTextTest, ColourTagsTintTheirCharactersAndNest) {
    const auto styled = ParseRichText("a<color=#00FF0080>b<color=blue>c</color>d</color>e", true);
    ASSERT_EQ(styled.text, U"abcde");
    EXPECT_EQ(styled.tints[0], glm::vec4(1.0f));
    // Tints are indexed by shown character, not by position in the source. Hex 80 is 128, hence an
    // alpha of 128/255.
    EXPECT_EQ(styled.tints[1], glm::vec4(0.0f, 1.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(styled.tints[2], glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    // Closing the inner tag brings back the outer colour, not white.
    EXPECT_EQ(styled.tints[3], styled.tints[1]);
    EXPECT_EQ(styled.tints[4], glm::vec4(1.0f));
}

class TextLayoutTest : public ::testing::Test {
protected:
    FontFaces faces;
    TextLayout layout{faces};
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndBetweenCjkCharacters) {
    ASSERT_TRUE(faces.Ok());
    ASSERT_FALSE(faces.Chain("").empty()) << "the system fonts are installed";
    const glm::vec2 one = layout.Measure("", "word", 20.0f, 0.0f);
    EXPECT_GT(one.x, 20.0f);
    const glm::vec2 line = layout.Measure("", "word word word", 20.0f, 0.0f);
    // One and a half words of width holds one word but not two, so three words need three lines.
    // The 2.5 line heights below tell three lines from two.
    const glm::vec2 wrapped = layout.Measure("", "word word word", 20.0f, one.x * 1.5f);
    EXPECT_GT(wrapped.y, line.y * 2.5f) << "three lines";
    EXPECT_LE(wrapped.x, one.x * 1.5f);
    // There are no spaces here, so the breaks must fall between the characters themselves.
    const glm::vec2 cjk = layout.Measure("", "速度速度速度", 20.0f, 50.0f);
    EXPECT_LE(cjk.x, 50.0f);
    EXPECT_GT(cjk.y, line.y * 2.5f);
    // An explicit break makes two lines even without wrapping.
    EXPECT_GT(layout.Measure("", "a\nb", 20.0f, 0.0f).y, line.y * 1.5f);
}

TEST_F(TextLayoutTest, EachScriptComesFromAFaceThatHasIt) {
    const auto& chain = faces.Chain("AnyName");
    ASSERT_GE(chain.size(), 3u);
    const engine::gl::TextBlock block = layout.Lay("AnyName", ParseRichText("Aд速ก", true), TextStyle{});
    ASSERT_EQ(block.glyphs.size(), 4u);
    for (const auto& glyph : block.glyphs)
        EXPECT_NE(glyph.glyph, 0u) << "no missing-glyph boxes";
    EXPECT_EQ(block.glyphs[0].face, block.glyphs[1].face) << "Latin and Cyrillic share Noto Sans";
    EXPECT_NE(block.glyphs[2].face, block.glyphs[0].face);
    EXPECT_NE(block.glyphs[3].face, block.glyphs[0].face);
    EXPECT_NE(block.glyphs[3].face, block.glyphs[2].face);
}

TEST_F(TextLayoutTest, AnchorsPlaceTheBlockAroundThePoint) {
    const glm::vec2 size(100.0f, 40.0f);
    EXPECT_EQ(TextLayout::AnchorOffset(engine::TextAnchor::UpperLeft, size), glm::vec2(0.0f, 0.0f));
    // The offset leads from the anchor point to the block's upper left corner with y upward: half
    // of 100 to the left and half of 40 up gives (-50, 20).
    EXPECT_EQ(TextLayout::AnchorOffset(engine::TextAnchor::MiddleCenter, size), glm::vec2(-50.0f, 20.0f));
    EXPECT_EQ(TextLayout::AnchorOffset(engine::TextAnchor::LowerRight, size), glm::vec2(-100.0f, 40.0f));
}

TEST_F(TextLayoutTest, AlignmentLinesUpEachLine) {
    TextStyle style;
    style.alignment = engine::TextAlignment::Right;
    const auto block = layout.Lay("", ParseRichText("long line\nx", true), style);
    ASSERT_EQ(block.lines, 2);
    // The last glyph is the lone x of the second line; aligned left, its pen would sit near zero.
    const float lastX = block.glyphs.back().pen.x;
    EXPECT_GT(lastX, block.size.x * 0.8f) << "the short line ends at the right edge";
}

}  // namespace
