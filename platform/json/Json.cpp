#include "platform/json/Json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

namespace platform::json::detail {

bool Parse(std::string_view text, nlohmann::json& document, std::string& error) {
    try {
        document = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag; the rest says where and what.
        const std::string_view what = e.what();
        const auto tagEnd = what.find("] ");
        error = std::string(tagEnd == std::string_view::npos ? what : what.substr(tagEnd + 2));
        return false;
    }
}

std::string Describe(const Path& path) {
    std::vector<const Path*> chain;
    for (const Path* p = &path; p->kind != Path::Kind::Root; p = p->parent) chain.push_back(p);
    if (chain.empty()) return "document";
    std::string text = "member \"";
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Path& step = **it;
        switch (step.kind) {
            case Path::Kind::Member:
                if (it != chain.rbegin()) text += '.';
                text += step.name;
                break;
            case Path::Kind::Index:
                text += '[' + std::to_string(step.index) + ']';
                break;
            case Path::Kind::Key:
                text += "[\"";
                text += step.name;
                text += "\"]";
                break;
            case Path::Kind::Root:
                break;
        }
    }
    return text + '"';
}

bool Fail(const Path& path, std::string_view why, std::string& error) {
    error = Describe(path) + ": ";
    error += why;
    return false;
}

bool Mismatch(const Path& path, std::string_view expected, const nlohmann::json& value, std::string& error) {
    return Fail(path, "expected " + std::string(expected) + ", got " + value.type_name(), error);
}

namespace {

// Length of the valid UTF-8 sequence at the start of `text`, or 0 when it is not one (overlong forms,
// surrogates and code points above U+10FFFF included).
std::size_t Utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

template <class Number>
void AppendChars(std::string& out, Number number) {
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    out.append(buffer.data(), result.ptr);
}

}  // namespace

void AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        // Copy the longest run that needs no escaping in one go.
        std::size_t run = i;
        while (run < text.size()) {
            const auto c = static_cast<unsigned char>(text[run]);
            if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
            ++run;
        }
        out.append(text.data() + i, run - i);
        i = run;
        if (i == text.size()) break;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8Length(text.substr(i));
            if (length == 0) {
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(text.data() + i, length);
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
        }
        ++i;
    }
    out += '"';
}

void AppendSigned(std::string& out, std::int64_t number) { AppendChars(out, number); }

void AppendUnsigned(std::string& out, std::uint64_t number) { AppendChars(out, number); }

void AppendDouble(std::string& out, double number) {
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    AppendChars(out, number);
}

void AppendFloat(std::string& out, float number) {
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    AppendChars(out, number);
}

}  // namespace platform::json::detail
