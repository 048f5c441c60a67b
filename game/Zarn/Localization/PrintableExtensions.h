#pragma once
// Collections as one printable line or as one item per line, for debugging output.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace Zarn::Localization::Extensions::Printables {

// An item's own text: strings as they are, numbers in decimal, pointers to either or "null".
template <class T>
std::string DefaultText(const T& item) {
    if constexpr (std::is_pointer_v<T>) {
        return item ? DefaultText(*item) : std::string("null");
    } else if constexpr (std::is_constructible_v<std::string, const T&>) {
        return std::string(item);
    } else {
        static_assert(std::is_arithmetic_v<T>, "give a conversion for this item type");
        return std::to_string(item);
    }
}

// "<nullCollection>" for none, "{}" when empty, else "{ a, b }" or, vertical, "{\n  a,\n  b\n}".
template <class T>
std::string ToPrintableString(const std::vector<T>* items, bool vertical = false,
                              const std::function<std::string(const T&)>& toText = {}) {
    if (!items) return "<nullCollection>";
    if (items->empty()) return "{}";
    std::string out = vertical ? "{\n  " : "{ ";
    bool first = true;
    for (const T& item : *items) {
        if (!first) out += vertical ? ",\n  " : ", ";
        first = false;
        out += toText ? toText(item) : DefaultText(item);
    }
    out += vertical ? "\n}" : " }";
    return out;
}

template <class T>
std::string ToPrintableString(const std::vector<T>& items, bool vertical = false,
                              const std::function<std::string(const T&)>& toText = {}) {
    return ToPrintableString(&items, vertical, toText);
}

}  // namespace Zarn::Localization::Extensions::Printables
