#pragma once
// Names of C++ types as the game shows them: "Zarn::Ads::AdManagerBase" reads "Zarn.Ads.AdManagerBase" in
// full and "AdManagerBase" simply; template arguments are left out.
#include <string>
#include <string_view>

namespace detail {

template <class T>
constexpr std::string_view RawTypeName() {
    std::string_view pretty = __PRETTY_FUNCTION__;
    const std::string_view marker = "T = ";
    auto start = pretty.find(marker) + marker.size();
    auto end = pretty.find_first_of(";]", start);
    return pretty.substr(start, end - start);
}

}  // namespace detail

// Namespaces joined by '.', as a class's full name reads in the game's logs and object names.
template <class T>
std::string FullTypeName() {
    std::string_view raw = detail::RawTypeName<T>();
    raw = raw.substr(0, raw.find('<'));
    std::string name;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
            name += '.';
            ++i;
        } else {
            name += raw[i];
        }
    }
    return name;
}

template <class T>
std::string SimpleTypeName() {
    std::string full = FullTypeName<T>();
    auto dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}
