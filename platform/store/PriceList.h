#pragma once
// The store's own list of what it sells: per product id the price text it shows (already in the player's
// currency) and a title. It stands for the catalogue a developer enters in the store's web console, so it is
// the store's data, not the game's balance tables.
//
// Text format, one product a line, tab-separated: product id, price text, title. Empty lines and lines
// starting with '#' are skipped. A product whose price text is empty is listed but not for sale.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::store {

class PriceList {
public:
    struct Entry {
        std::string price;
        std::string title;
    };

    PriceList() = default;
    // Malformed lines (fewer than two fields, an empty id) are reported on stderr and skipped.
    static PriceList Parse(std::string_view text);
    // The built-in resource "store/prices"; an empty list (reported) when it is missing.
    static PriceList BuiltIn();

    void Set(std::string id, std::string price, std::string title = {});
    const Entry* Find(std::string_view id) const;
    std::size_t Size() const { return entries_.size(); }

private:
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace platform::store
