/*
 * Read picks a branch at compile time from the target type and calls itself for optionals, list
 * items, map entries and, through ReadField, the members of a record. Each nested level adds a
 * Path on the stack that points to its parent, so a failure deep inside can still name its full
 * position. The first failure fills the error text and false travels straight back up through the
 * callers.
 */
#pragma once

// Reads a parsed JSON value into a C++ value of a supported type, strictly: a value of the wrong JSON type
// fails with a message naming the member. Strings are moved out of the parsed value, which is spent
// afterwards. Used by FromJson; game code calls FromJson, not this.

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json/Fields.h"

namespace platform::json::detail {

// Where a value sits in the document, kept on the stack and only turned into text when something fails.
struct Path {
    enum class Kind { Root, Member, Index, Key };
    // Points into the caller's stack frame, so a Path must not outlive the call it was built for.
    // A default Path is the root.
    const Path* parent = nullptr;
    Kind kind = Kind::Root;
    std::string_view name;
    std::size_t index = 0;
};

std::string Describe(const Path& path);
bool Fail(const Path& path, std::string_view why, std::string& error);
bool Mismatch(const Path& path, std::string_view expected, const nlohmann::json& value, std::string& error);

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

// Depends on T so that the static_assert using it fires only when Read or Write is instantiated
// for an unsupported type, not whenever the header is compiled.
template <class T>
inline constexpr bool kUnsupported = false;

template <class T>
bool ReadInteger(nlohmann::json& value, T& out, const Path& path, std::string& error) {
    // The unsigned test has to come first: nlohmann counts unsigned values as integers too, so the
    // signed test below would also accept them and see 18446744073709551615 as -1.
    if (const auto* u = value.get_ptr<const nlohmann::json::number_unsigned_t*>()) {
        if (!std::in_range<T>(*u)) return Fail(path, "number out of range", error);
        out = static_cast<T>(*u);
        return true;
    }
    if (const auto* i = value.get_ptr<const nlohmann::json::number_integer_t*>()) {
        if (!std::in_range<T>(*i)) return Fail(path, "number out of range", error);
        out = static_cast<T>(*i);
        return true;
    }
    if (const auto* d = value.get_ptr<const nlohmann::json::number_float_t*>()) {
        // A number written with a fraction or exponent is fine when it is a whole number in range (7.0, 1e2);
        // nlohmann would otherwise cut 7.9 to 7 without a word.
        if (std::trunc(*d) != *d) return Fail(path, "expected integer, got " + value.dump(), error);
        if constexpr (std::is_signed_v<T>) {
            // The double is bounded before the cast because converting one that does not fit in 64
            // bits is undefined behaviour. 2^63 itself is excluded, being one above the largest
            // int64. The narrower type is checked next: 300.0 passes the first test but fails
            // in_range for an 8-bit target.
            if (!(*d >= -0x1p63 && *d < 0x1p63) || !std::in_range<T>(static_cast<std::int64_t>(*d))) {
                return Fail(path, "number out of range", error);
            }
        } else {
            if (!(*d >= 0 && *d < 0x1p64) || !std::in_range<T>(static_cast<std::uint64_t>(*d))) {
                return Fail(path, "number out of range", error);
            }
        }
        out = static_cast<T>(*d);
        return true;
    }
    return Mismatch(path, "integer", value, error);
}

// Declared ahead of its body because ReadField and Read call each other.
template <class T>
bool Read(nlohmann::json& value, T& out, const Path& path, std::string& error);

template <class Record, class Member>
bool ReadField(nlohmann::json& object, Record& out, const Field<Record, Member>& field, const Path& path,
               std::string& error) {
    auto it = object.find(field.name);
    // A missing member counts as success and leaves the field as it was, which is how defaults
    // survive.
    if (it == object.end()) return true;
    const Path at{&path, Path::Kind::Member, field.name};
    return Read(*it, out.*field.member, at, error);
}

template <class T>
bool Read(nlohmann::json& value, T& out, const Path& path, std::string& error) {
    // bool must be tested before the integral branch, since is_integral_v is true for bool as well
    // and would send it to ReadInteger.
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return Mismatch(path, "boolean", value, error);
        out = value.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(value, out, path, error);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return Mismatch(path, "number", value, error);
        const double d = value.get<double>();
        // Checked before narrowing: 1e39 is a fine double but is above the float maximum of about
        // 3.4e38, so a float member rejects it.
        if (std::abs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
            return Fail(path, "number out of range", error);
        }
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_null()) {
            out.clear();
            return true;
        }
        if (!value.is_string()) return Mismatch(path, "string", value, error);
        out = std::move(value.get_ref<std::string&>());
        return true;
    } else if constexpr (IsOptional<T>::value) {
        // Null is handled here before the inner type sees it, so an optional string becomes empty
        // of value rather than holding an empty string.
        if (value.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type inner{};
        if (!Read(value, inner, path, error)) return false;
        out = std::move(inner);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) return Mismatch(path, "array", value, error);
        T list;
        list.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Items start from a fresh value, not from the target's old list, so members missing
            // in an item get that type's defaults. The target list is replaced only after the last
            // item has been read.
            typename T::value_type item{};
            const Path at{&path, Path::Kind::Index, {}, i};
            if (!Read(value[i], item, at, error)) return false;
            list.push_back(std::move(item));
        }
        out = std::move(list);
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (!value.is_object()) return Mismatch(path, "object", value, error);
        T map;
        for (auto it = value.begin(); it != value.end(); ++it) {
            typename T::mapped_type mapped{};
            const Path at{&path, Path::Kind::Key, it.key()};
            if (!Read(it.value(), mapped, at, error)) return false;
            map.emplace(it.key(), std::move(mapped));
        }
        out = std::move(map);
        return true;
    } else if constexpr (Mapped<T>) {
        if (!value.is_object()) return Mismatch(path, "object", value, error);
        return std::apply(
            [&](const auto&... field) { return (ReadField(value, out, field, path, error) && ...); },
            T::jsonFields);
    } else {
        static_assert(kUnsupported<T>, "type not supported by the JSON mapper");
    }
}

}  // namespace platform::json::detail
