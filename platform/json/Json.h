#pragma once

// Member-by-member mapping between records and JSON text. A record declares its table once (see Fields.h);
// supported members are bool, integers, float, double, std::string, std::optional, std::vector and
// std::map<std::string, ...> of supported types, and other mapped records.
//
// Reading is strict about types and lenient about presence: a member missing from the text keeps the value
// the target already holds (a freshly constructed target keeps its defaults), unknown members are skipped,
// and a value of the wrong JSON type fails the whole text and leaves the target untouched. Null reads as an
// empty string for std::string and as nothing for std::optional; anywhere else it is a wrong type. Integers
// must be whole numbers in range.

#include <string>
#include <string_view>
#include <utility>

#include "platform/json/Fields.h"
#include "platform/json/Reader.h"
#include "platform/json/Writer.h"

namespace platform::json {

namespace detail {
// Parses without throwing; on failure `error` holds the parser's message (line, column, what it found).
bool Parse(std::string_view text, nlohmann::json& document, std::string& error);
}  // namespace detail

// Fills `target` from `text`. Returns false, with the reason in `error` when given, for malformed text or a
// member of the wrong type; `target` is then unchanged. Never throws on bad input.
template <class T>
bool FromJson(std::string_view text, T& target, std::string* error = nullptr) {
    nlohmann::json document;
    std::string message;
    T parsed = target;
    if (!detail::Parse(text, document, message) || !detail::Read(document, parsed, detail::Path{}, message)) {
        if (error) *error = std::move(message);
        return false;
    }
    target = std::move(parsed);
    if (error) error->clear();
    return true;
}

// Compact JSON of `value`: no white space, record members in table order, map entries in key order. A float
// that is NaN or infinite has no JSON form (and null would not read back as a number): then nothing is
// written, `out` is left as it was and the result is false, with `error` naming the member when given.
template <class T>
bool ToJson(const T& value, std::string& out, std::string* error = nullptr) {
    std::string text;
    std::string path;
    if (!detail::Write(text, value, path)) {
        if (error) *error = (path.empty() ? std::string("the value") : path) + ": not a finite number";
        return false;
    }
    out = std::move(text);
    if (error) error->clear();
    return true;
}

// As above; an empty text (which no reader takes for a document) when the value cannot be written.
template <class T>
std::string ToJson(const T& value) {
    std::string out;
    ToJson(value, out);
    return out;
}

}  // namespace platform::json
