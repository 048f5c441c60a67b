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
// Shortest text that reads back to the same value; NaN and infinities have no JSON form and are written null.
void AppendDouble(std::string& out, double number);
void AppendFloat(std::string& out, float number);

template <class T>
void Write(std::string& out, const T& value);

// Writes "name":value, with the comma that the record's closing brace replaces after the last member.
template <class Record, class Member>
void WriteField(std::string& out, const Record& record, const Field<Record, Member>& field) {
    AppendString(out, field.name);
    out += ':';
    Write(out, record.*field.member);
    out += ',';
}

template <class T>
void Write(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        AppendSigned(out, value);
    } else if constexpr (std::is_integral_v<T>) {
        AppendUnsigned(out, value);
    } else if constexpr (std::is_same_v<T, float>) {
        AppendFloat(out, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        AppendDouble(out, static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendString(out, value);
    } else if constexpr (IsOptional<T>::value) {
        if (value) {
            Write(out, *value);
        } else {
            out += "null";
        }
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first) out += ',';
            first = false;
            Write(out, static_cast<const typename T::value_type&>(item));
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
            Write(out, item);
        }
        out += '}';
    } else if constexpr (Mapped<T>) {
        out += '{';
        std::apply([&](const auto&... field) { (WriteField(out, value, field), ...); }, T::jsonFields);
        if (out.back() == ',') {
            out.back() = '}';
        } else {
            out += '}';
        }
    } else {
        static_assert(kUnsupported<T>, "type not supported by the JSON mapper");
    }
}

}  // namespace platform::json::detail
