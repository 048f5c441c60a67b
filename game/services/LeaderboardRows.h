#pragma once
// One row of a weekly board page and the row-list text the pages are cached in (memory and stored
// preferences): "id;name;rank;score|" per row. Separators inside a field are written as "%3B" and "%7C"
// (and "%" as "%25"), so a player called "a;b|c" cannot break the page; a row that does not read back is
// skipped.
#include <string>
#include <string_view>
#include <vector>

struct LeaderboardRow {
    // The service's player id.
    std::string ID;
    // "" until the profiles are loaded.
    std::string Name;
    // 1-based; 0 for an empty row.
    int Rank = 0;
    int Score = 0;
};

class LeaderboardRows {
public:
    static constexpr std::size_t kMaxRows = 9;

    // At most the first kMaxRows rows.
    static std::string Write(const std::vector<LeaderboardRow>& rows);
    static std::vector<LeaderboardRow> Read(std::string_view text);

    static std::string Escape(std::string_view field);
    static std::string Unescape(std::string_view field);
};
