#pragma once

// The mapping table a record declares once, after the members it names, so the JSON mapper can read and write
// it member by member:
//
//     struct DownloadedConfiguration {
//         bool fuelAvailable = true;
//         bool defaultCameraFpp = false;
//
//         static constexpr auto jsonFields = platform::json::Fields(
//             "fuelAvailable", &DownloadedConfiguration::fuelAvailable,
//             "defaultCameraFpp", &DownloadedConfiguration::defaultCameraFpp);
//     };
//
// The table may name private members: it lives inside the class, so only a public table is needed.

#include <cstddef>
#include <string_view>
#include <tuple>
#include <utility>

namespace platform::json {

// One mapped member: its JSON name and where it lives in the record.
template <class Record, class Member>
struct Field {
    std::string_view name;
    Member Record::*member;
};

namespace detail {

template <class Record, class Member>
constexpr Field<Record, Member> MakeField(std::string_view name, Member Record::*member) {
    return {name, member};
}

template <class Tuple, std::size_t... I>
constexpr auto PairUp(const Tuple& args, std::index_sequence<I...>) {
    return std::make_tuple(MakeField(std::get<2 * I>(args), std::get<2 * I + 1>(args))...);
}

}  // namespace detail

// Builds a mapping table from pairs of JSON name and member pointer; the order is the order members are
// written.
template <class... Args>
constexpr auto Fields(Args... args) {
    static_assert(sizeof...(Args) % 2 == 0, "Fields takes pairs of a JSON name and a member pointer");
    return detail::PairUp(std::make_tuple(args...), std::make_index_sequence<sizeof...(Args) / 2>{});
}

// A record the mapper knows: it declares a jsonFields table.
template <class T>
concept Mapped = requires {
    T::jsonFields;
};

}  // namespace platform::json
