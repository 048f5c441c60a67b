#pragma once
// Reading the services' own text formats (cached board rows, the clock's answer): whole numbers that must be
// the entire field, and fields split at a separator.
#include <optional>
#include <string_view>
#include <vector>

// The field as an int; nothing when it is empty, has anything after the number or does not fit.
std::optional<int> ReadInt(std::string_view text);
// Every field between separators, empty ones included; views into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);
