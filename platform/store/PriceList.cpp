/*
 * Turns tab-separated text into a price table looked up by id. Parse cuts the text into lines and
 * uses Field to split each one, then stores the result through Set; BuiltIn feeds it the bundled
 * resource.
 */
#include "platform/store/PriceList.h"

#include <cstdio>

#include "engine/core/Resources.h"

namespace platform::store {

namespace {

// Returns the field at `start` and moves `start` past its tab. After the last field `start`
// becomes size + 1, which tells "no more fields" from an empty last one: "a" leaves 2 (size 1),
// while "a<TAB>" leaves 2 (size 2), so a price field exists but is empty.
std::string_view Field(std::string_view line, std::size_t& start) {
    if (start > line.size()) return {};
    const std::size_t tab = line.find('\t', start);
    const std::size_t end = tab == std::string_view::npos ? line.size() : tab;
    std::string_view field = line.substr(start, end - start);
    start = tab == std::string_view::npos ? line.size() + 1 : tab + 1;
    return field;
}

}  // namespace

PriceList PriceList::Parse(std::string_view text) {
    PriceList list;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        // Counted before blank and '#' lines are skipped, so the warning gives the true line in
        // the text.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        std::size_t at = 0;
        std::string_view id = Field(line, at);
        const bool hasPrice = at <= line.size();
        std::string_view price = Field(line, at);
        std::string_view title = Field(line, at);
        if (id.empty() || !hasPrice) {
            std::fprintf(stderr, "store prices: line %d is not 'id<TAB>price<TAB>title'; skipped\n",
                         lineNumber);
            continue;
        }
        // The views point into `text`, hence the copies. A missing title is stored empty, and a
        // repeated id takes the later line's values.
        list.Set(std::string(id), std::string(price), std::string(title));
    }
    return list;
}

PriceList PriceList::BuiltIn() {
    auto text = engine::Resources::LoadText("store/prices");
    if (!text) {
        std::fprintf(stderr, "store prices: no built-in price list; the store offers nothing\n");
        return {};
    }
    return Parse(*text);
}

void PriceList::Set(std::string id, std::string price, std::string title) {
    entries_[std::move(id)] = Entry{std::move(price), std::move(title)};
}

// Null for an unknown id; otherwise the pointer refers to the list's own entry and must not
// outlive it.
const PriceList::Entry* PriceList::Find(std::string_view id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace platform::store
