/*
 * Feeds short texts to TSVManager::ParseTable and reads the rows back through the typed and list
 * getters. Parsing settles the shape of a table: the header, the rows kept and the filling of
 * absent cells. Turning cells into numbers waits until a getter is called, so a bad number is
 * reported at the read. A text that is no table leaves the caller's rows as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "game/data/TSVManager.h"

namespace {

using Rows = std::vector<TSVManager::TSVData>;

Rows Parse(const std::string& text) {
    Rows rows;
    EXPECT_TRUE(TSVManager::ParseTable("test.txt", text, rows));
    return rows;
}

TEST(TSVDataTest, TwoFreeLinesThenTheHeaderWhateverBlankLinesLieBetween) {
    // Title and notes 1 are the two free lines, so key is the header. A lone \r ends a line just
    // as \n and \r\n do, which splits the last stretch into rows 3 and 4.
    const Rows rows = Parse("\n\nTitle\tignored\r\n\r\nnotes 1\t2\n\nkey\tvalue\n\n\n3\tthree\r4\tfour\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].ID, 3);
    EXPECT_EQ(rows[0].GetString("value"), "three");
    EXPECT_EQ(rows[1].GetString("value"), "four");
}

TEST(TSVDataTest, CellsFollowTheHeaderNamingUnnamedColumnsAndFillingShortRows) {
    datatest::LogCapture log;
    // The header's empty fourth cell becomes Name 3, counted without the key. Row 7 brings five
    // cells against four header cells, so extra goes; row 8 brings two, so col2 and Name 3 are
    // filled.
    const Rows rows = Parse("t\nt\nkey\tcol1\tcol2\t\n7\t\t2\t9\textra\n8\t5\n");
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].entries.size(), 3u) << "cells beyond the header are dropped";
    EXPECT_EQ(rows[0].entries[0].name, "col1");
    EXPECT_EQ(rows[0].entries[0].value, "0") << "an empty cell reads 0";
    EXPECT_EQ(rows[0].GetInt("col2"), 2);
    EXPECT_EQ(rows[0].entries[2].name, "Name 3");
    EXPECT_EQ(rows[0].GetInt("Name 3"), 9);
    // A row shorter than its header is a data defect: reported, and its missing cells read 0.
    EXPECT_EQ(rows[1].GetInt("col1"), 5);
    EXPECT_EQ(rows[1].GetString("col2"), "0");
    EXPECT_EQ(rows[1].GetString("Name 3"), "0");
    EXPECT_TRUE(log.Mentions("test.txt: row 8 has 2 cells"));
}

TEST(TSVDataTest, OnlyRowsWithAnIntegerKeyAreKeptAndTheFirstOfEqualKeysWins) {
    // Section, 1.5 and the empty key are no integers, so their rows go. A leading space or plus
    // sign is accepted, so both rows keyed 12 stay, in the order of the text.
    const Rows rows = Parse("t\nt\nkey\tv\nSection\t1\n 12\t2\n+12\t3\n1.5\t4\n\t5\n-3\t6\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].ID, 12);
    EXPECT_EQ(rows[1].ID, 12);
    EXPECT_EQ(rows[2].ID, -3);
}

TEST(TSVDataTest, TextWithoutAHeaderOrRowsIsNoTableAndLeavesTheRowsAlone) {
    Rows rows = Parse("t\nt\nkey\tv\n1\tkept\n");
    for (const char* text :
         {"", "only\ntwo lines", "t\nt\nkey\tv\n", "<html>\n<body>sign in</body>\n</html>\n"}) {
        EXPECT_FALSE(TSVManager::ParseTable("test.txt", text, rows)) << text;
    }
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].GetString("v"), "kept");
}

// A table text of `columns` columns (the key's included) and `rows` keyed rows of empty cells.
std::string WideTable(std::size_t columns, std::size_t rows) {
    std::string text = "t\nt\nkey";
    for (std::size_t c = 1; c < columns; ++c)
        text += "\tc" + std::to_string(c);
    text += '\n';
    for (std::size_t r = 0; r < rows; ++r)
        text += std::to_string(r) + std::string(columns - 1, '\t') + '\n';
    return text;
}

TEST(TSVDataTest, ATableOfMoreCellsThanTheLimitIsNoTable) {
    const std::size_t limit = TSVManager::kMaxTableCells;
    Rows rows = Parse("t\nt\nkey\tv\n1\tkept\n");
    {
        datatest::LogCapture log;
        // A few hundred kilobytes of text that would make millions of cells.
        EXPECT_FALSE(TSVManager::ParseTable("wide.txt", WideTable(20'001, limit / 20'000 + 1), rows));
        EXPECT_TRUE(log.Mentions("wide.txt: 13 rows under 20001 columns is more than"));
    }
    EXPECT_EQ(rows[0].GetString("v"), "kept");

    // With 500 value columns beside the key, limit / 500 rows come to at most the limit, so this
    // table is accepted and replaces the kept row.
    ASSERT_TRUE(TSVManager::ParseTable("wide.txt", WideTable(501, limit / 500), rows));
    EXPECT_EQ(rows.size(), limit / 500);
    EXPECT_EQ(rows.back().GetString("c500"), "0");
}

TEST(TSVDataTest, ColumnsMatchInAnyCaseAndMissingOnesReadZero) {
    const Rows rows = Parse("t\nt\nkey\tcar_price\tname\n0\t500\tsedan\n");
    EXPECT_EQ(rows[0].GetInt("Car_Price"), 500);
    EXPECT_EQ(rows[0].GetString("absent"), "0");
    EXPECT_EQ(rows[0].GetInt("absent"), 0);
    EXPECT_EQ(rows[0].GetFloat("absent"), 0.0f);
    // A missing column reads as the text 0, a list of one value, so the count is 1 and position 3
    // clamps to that 0.
    EXPECT_EQ(rows[0].GetValuesCount("absent", ';'), 1);
    EXPECT_EQ(rows[0].GetIntFromSplit("absent", 3, ';'), 0);
}

TEST(TSVDataTest, ListPositionsAreClampedToTheList) {
    const TSVManager::TSVData row = Parse("t\nt\nkey\tlist\tf\n0\t10;20;30\t0.5;1,5\n")[0];
    EXPECT_EQ(row.GetValuesCount("list", ';'), 3);
    EXPECT_EQ(row.GetIntFromSplit("list", 100, ';'), 30);
    EXPECT_EQ(row.GetIntFromSplit("list", -1, ';'), 10);
    EXPECT_EQ(row.GetIntFromSplit("list", 1, ';'), 20);
    EXPECT_EQ(row.GetStringFromSplit("list", 7, ';'), "30");
    EXPECT_EQ(row.GetInts("list", ';'), (std::vector<int>{10, 20, 30}));
    // The comma in 1,5 is dropped, not read as a decimal point, so the value is 15.
    EXPECT_EQ(row.GetFloats("f", ';'), (std::vector<float>{0.5f, 15.0f}));
    EXPECT_EQ(row.GetFloatFromSplit("f", 0, ';'), 0.5f);
}

TEST(TSVDataTest, ABadCellIsReportedWithFileRowColumnAndValueAndReadsZero) {
    // The row is copied out because the vector that Parse returns dies with this statement.
    const TSVManager::TSVData row = Parse("t\nt\nkey\tprice\tspeed\tlist\n4\t1.5\tfast\t1;;3\n")[0];
    datatest::LogCapture log;
    EXPECT_EQ(row.GetInt("price"), 0);
    EXPECT_TRUE(log.Mentions("test.txt: row 4, column price: '1.5'"));
    EXPECT_EQ(row.GetFloat("speed"), 0.0f);
    EXPECT_TRUE(log.Mentions("test.txt: row 4, column speed: 'fast'"));
    EXPECT_EQ(row.GetIntFromSplit("list", 1, ';'), 0);
    EXPECT_EQ(row.GetInts("list", ';'), (std::vector<int>{1, 0, 3}));
    // One report each for price and speed, then two for the empty middle entry of list: one from
    // the single read, one from the whole-list read.
    EXPECT_EQ(log.problems.size(), 4u);
}

}  // namespace
