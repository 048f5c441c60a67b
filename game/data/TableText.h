#pragma once
// Reading the balance tables' plain-text format: cutting a text into its non-empty lines and its cells, and
// reading cell text as numbers the way the tables are authored (integers in plain decimal, decimals with "."
// and "," as a digit-group mark, whatever the device language).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TableText {

// Lines cut at CR LF, lone CR and lone LF; empty lines are dropped (a line of spaces or tabs is kept).
std::vector<std::string> NonEmptyLines(std::string_view text);

// Cells cut at every TAB; adjacent TABs make empty cells.
std::vector<std::string_view> Cells(std::string_view line);

// A signed 32-bit decimal integer: optional white space around, optional sign, digits only.
std::optional<int> ReadInt(std::string_view text);

// A single-precision number: optional sign and white space around, "." as decimal point, "," ignored as a
// digit-group mark once a digit has been read (so "1,5" is 15), optional exponent.
std::optional<float> ReadFloat(std::string_view text);

// Items of a list cell cut at `splitChar`; empty items are kept, a cell without the mark is one item.
std::vector<std::string_view> Split(std::string_view text, char splitChar);

}  // namespace TableText
