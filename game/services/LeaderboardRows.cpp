/*
 * Turns board rows into flat text and back. Writing escapes the two text fields before it joins
 * them with separators, so reading can split on the raw characters first and unescape each field
 * afterwards. Unescaping before the split would break rows whose names hold a separator.
 */
#include "game/services/LeaderboardRows.h"

#include <optional>

#include "game/services/TextFields.h"

std::string LeaderboardRows::Escape(std::string_view field) {
    std::string out;
    for (char c : field) {
        if (c == '%')
            out += "%25";
        else if (c == ';')
            out += "%3B";
        else if (c == '|')
            out += "%7C";
        else
            out += c;
    }
    return out;
}

std::string LeaderboardRows::Unescape(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A code needs two characters after the percent sign; an incomplete or unknown one is
        // copied as it stands. Stepping over the whole code keeps its result from being decoded
        // again: "%253B" gives "%3B", not ";".
        if (field[i] == '%' && i + 2 < field.size()) {
            const std::string_view code = field.substr(i + 1, 2);
            if (code == "25" || code == "3B" || code == "7C") {
                out += code == "25" ? '%' : code == "3B" ? ';' : '|';
                i += 2;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

std::string LeaderboardRows::Write(const std::vector<LeaderboardRow>& rows) {
    std::string text;
    for (std::size_t i = 0; i < rows.size() && i < kMaxRows; ++i) {
        const LeaderboardRow& row = rows[i];
        text += Escape(row.ID) + ";" + Escape(row.Name) + ";" + std::to_string(row.Rank) + ";" +
                std::to_string(row.Score) + "|";
    }
    return text;
}

std::vector<LeaderboardRow> LeaderboardRows::Read(std::string_view text) {
    std::vector<LeaderboardRow> rows;
    for (std::string_view piece : Split(text, '|')) {
        // Write ends each row with '|', so the split leaves an empty last piece.
        if (piece.empty()) continue;
        const std::vector<std::string_view> fields = Split(piece, ';');
        if (fields.size() != 4) continue;
        const auto rank = ReadInt(fields[2]);
        const auto score = ReadInt(fields[3]);
        // A negative score is kept, but a negative rank drops the row.
        if (!rank || !score || *rank < 0) continue;
        rows.push_back(LeaderboardRow{Unescape(fields[0]), Unescape(fields[1]), *rank, *score});
        if (rows.size() == kMaxRows) break;
    }
    return rows;
}
