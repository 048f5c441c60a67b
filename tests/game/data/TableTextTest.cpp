/*
 * Pins down how table text is cut into lines, cells and list items and how its numbers are read,
 * an unreadable number giving an empty optional.
 */
#include "game/data/TableText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(TableTextTest, LinesBreakAtEveryLineEndAndDropOnlyEmptyOnes) {
    // The blank lines vanish, but the line holding a single space counts as text and stays.
    EXPECT_EQ(TableText::NonEmptyLines("a\r\nb\rc\n\n\r\n \nd"),
              (std::vector<std::string>{"a", "b", "c", " ", "d"}));
    EXPECT_TRUE(TableText::NonEmptyLines("\r\n\n").empty());
}

TEST(TableTextTest, CellsAndListItemsKeepEmptyPieces) {
    // The trailing tab still opens a fourth cell, so columns keep their positions.
    EXPECT_EQ(TableText::Cells("7\t\t2\t"), (std::vector<std::string_view>{"7", "", "2", ""}));
    EXPECT_EQ(TableText::Split("10;;30", ';'), (std::vector<std::string_view>{"10", "", "30"}));
    EXPECT_EQ(TableText::Split("", ';').size(), 1u);
}

TEST(TableTextTest, IntegersAreSigned32BitDecimalsOnly) {
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"12", 12},
        {" 12 ", 12},
        {"+12", 12},
        {"-7", -7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", {}},
        {"1.5", {}},
        {"", {}},
        {"+", {}},
        {"1 2", {}},
        {"0x10", {}},
        {"Section", {}},
        {"99999999999999999999", {}},
    };
    // Out-of-range numbers are refused, not clamped: 2147483648 is one past the top and gives no
    // value.
    for (const auto& c : cases)
        EXPECT_EQ(TableText::ReadInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(TableTextTest, DecimalsUseAPointAndIgnoreDigitGroupCommasWhateverTheLanguage) {
    const struct {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"1.5", 1.5f}, {"1,5", 15.0f}, {" -2.5e1 ", -25.0f},
        {"+.5", 0.5f}, {"3.", 3.0f},   {"1,000.25", 1000.25f},
        {"7", 7.0f},   {",5", {}},     {"1.5,0", {}},
        {"1e", {}},    {"", {}},       {".", {}},
        {"abc", {}},   {"1.2.3", {}},  {"1;2", {}},
    };
    // A comma after a digit is dropped, so "1,5" is 15; one before the first digit or after the
    // point makes the text unreadable.
    for (const auto& c : cases)
        EXPECT_EQ(TableText::ReadFloat(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
