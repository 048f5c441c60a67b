/*
 * Checks the text form of leaderboard rows: fields end in semicolons or bars, and reading drops
 * what does not parse.
 */
#include <gtest/gtest.h>

#include "game/services/LeaderboardRows.h"

namespace {

TEST(LeaderboardRowsTest, SeparatorsInNamesSurviveTheRoundTrip) {
    const std::vector<LeaderboardRow> rows{{"id1", "a;b|c%3B", 1, 500}, {"id2", "", 2, 0}};
    const std::string text = LeaderboardRows::Write(rows);
    // The percent sign is escaped too, so a literal %3B becomes %253B and is not read back as a
    // semicolon.
    EXPECT_EQ(text, "id1;a%3Bb%7Cc%253B;1;500|id2;;2;0|");
    const auto back = LeaderboardRows::Read(text);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].Name, "a;b|c%3B");
    EXPECT_EQ(back[1].Rank, 2);
}

TEST(LeaderboardRowsTest, MalformedRowsAreSkipped) {
    // Dropped are an empty row, a rank that is no number, rows of three and five fields, and a
    // score beyond the int range.
    const auto rows =
        LeaderboardRows::Read("a;A;1;10||b;B;x;20|c;C;3|d;D;4;40;extra|e;E;5;9999999999|f;F;6;60|");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].ID, "a");
    EXPECT_EQ(rows[1].ID, "f");
    std::vector<LeaderboardRow> many(12, LeaderboardRow{"x", "X", 1, 1});
    // Reading stops at nine rows, however many were written.
    EXPECT_EQ(LeaderboardRows::Read(LeaderboardRows::Write(many)).size(), 9u);
}

}  // namespace
