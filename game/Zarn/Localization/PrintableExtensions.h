#pragma once
// Collections as one printable line or as one item per line, for debugging output.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace Zarn::Localization::Extensions::Printables {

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
        if (toText) {
            out += toText(item);
        } else if constexpr (std::is_pointer_v<T>) {
            out += item ? std::string(*item) : std::string("null");
        } else {
            out += std::string(item);
        }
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
