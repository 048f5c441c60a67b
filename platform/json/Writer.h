#pragma once

// Writes a C++ value of a supported type as compact JSON text (no white space, members in table order).
// Used by ToJson; game code calls ToJson, not this.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "platform/json/Fields.h"
#include "platform/json/Reader.h"

namespace platform::json::detail {

// Escapes as JSON needs; bytes that are not valid UTF-8 become U+FFFD so the text always parses back.
void AppendString(std::string& out, std::string_view text);
void AppendSigned(std::string& out, std::int64_t number);
void AppendUnsigned(std::string& out, std::uint64_t number);
// Shortest text that reads back to the same value. NaN and infinities have no JSON form: nothing is written
// and the result is false.
bool AppendDouble(std::string& out, double number);
bool AppendFloat(std::string& out, float number);

// The path of a value that could not be written, built from the innermost value outwards.
inline void PrefixPath(std::string& path, std::string_view step) {
    if (path.empty() || path.front() == '[') {
        path.insert(0, step);
    } else {
        path.insert(0, std::string(step) + ".");
    }
}

// Writes `value`; false, with the path of the first value that has no JSON form in `path`, when one has.
template <class T>
bool Write(std::string& out, const T& value, std::string& path);

// Writes "name":value, with the comma that the record's closing brace replaces after the last member.
template <class Record, class Member>
bool WriteField(std::string& out, const Record& record, const Field<Record, Member>& field,
                std::string& path) {
    AppendString(out, field.name);
    out += ':';
    if (!Write(out, record.*field.member, path)) {
        PrefixPath(path, field.name);
        return false;
    }
    out += ',';
    return true;
}

template <class T>
bool Write(std::string& out, const T& value, std::string& path) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        AppendSigned(out, value);
    } else if constexpr (std::is_integral_v<T>) {
        AppendUnsigned(out, value);
    } else if constexpr (std::is_same_v<T, float>) {
        return AppendFloat(out, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return AppendDouble(out, static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendString(out, value);
    } else if constexpr (IsOptional<T>::value) {
        if (value) return Write(out, *value, path);
        out += "null";
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        std::size_t index = 0;
        for (const auto& item : value) {
            if (index != 0) out += ',';
            if (!Write(out, static_cast<const typename T::value_type&>(item), path)) {
                PrefixPath(path, "[" + std::to_string(index) + "]");
                return false;
            }
            ++index;
        }
        out += ']';
    } else if constexpr (IsStringMap<T>::value) {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value) {
            if (!first) out += ',';
            first = false;
            AppendString(out, key);
            out += ':';
            if (!Write(out, item, path)) {
                PrefixPath(path, key);
                return false;
            }
        }
        out += '}';
    } else if constexpr (Mapped<T>) {
        out += '{';
        const bool written =
            std::apply([&](const auto&... field) { return (WriteField(out, value, field, path) && ...); },
                       T::jsonFields);
        if (!written) return false;
        if (out.back() == ',') {
            out.back() = '}';
        } else {
            out += '}';
        }
    } else {
        static_assert(kUnsupported<T>, "type not supported by the JSON mapper");
    }
    return true;
}

}  // namespace platform::json::detail
