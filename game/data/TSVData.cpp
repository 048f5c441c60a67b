/*
 * Reads typed values out of one parsed table row by column name. Every reader starts at GetString,
 * which answers "0" for an unknown column, and the numeric ones then convert the text or one item
 * of a list within it. Text that does not convert is reported with its file, row and column and
 * reads as 0, so callers always get a usable value.
 */
#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "game/data/TSVManager.h"
#include "game/data/TableText.h"

namespace {

// A static object, because GetString returns it by reference. As "0" is a valid number, an absent
// column reads 0 without a bad-cell report.
const std::string kMissingCell = "0";

bool SameColumn(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast is needed because tolower is undefined for negative char values, which bytes
        // beyond ASCII can give.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

int CountItems(std::string_view text, char splitChar) {
    // One more than the marks, so an empty text counts as one item and "5;" as two.
    return static_cast<int>(std::count(text.begin(), text.end(), splitChar)) + 1;
}

// Item `index` of the text cut at `splitChar`; `index` must lie within the list.
std::string_view NthItem(std::string_view text, int index, char splitChar) {
    // For item 1 of "10;20;30" start becomes 3 and end 5, giving "20". Past the last mark find
    // returns npos, and adding 1 wraps to 0, so an index outside the list would start over from
    // the front.
    std::size_t start = 0;
    for (int i = 0; i < index; ++i)
        start = text.find(splitChar, start) + 1;
    const std::size_t end = text.find(splitChar, start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace

const std::string& TSVManager::TSVData::GetString(std::string_view entryName) const {
    // Names are compared without regard to case, and the first match wins when a header repeats a
    // name.
    for (const Entry& entry : entries) {
        if (SameColumn(entry.name, entryName)) return entry.value;
    }
    return kMissingCell;
}

int TSVManager::TSVData::GetInt(std::string_view entryName) const {
    const std::string& text = GetString(entryName);
    if (auto value = TableText::ReadInt(text)) return *value;
    ReportBadCell(entryName, text, "an integer");
    return 0;
}

float TSVManager::TSVData::GetFloat(std::string_view entryName) const {
    const std::string& text = GetString(entryName);
    if (auto value = TableText::ReadFloat(text)) return *value;
    ReportBadCell(entryName, text, "a number");
    return 0.0f;
}

int TSVManager::TSVData::GetValuesCount(std::string_view entryName, char splitChar) const {
    // An absent column counts as one value, since its text is "0".
    return CountItems(GetString(entryName), splitChar);
}

std::string_view TSVManager::TSVData::Item(std::string_view entryName, int index, char splitChar) const {
    const std::string& text = GetString(entryName);
    // The clamp counts ";" items whatever the split mark, as every table writes its lists with ";".
    const int count = CountItems(text, ';');
    // An index past the end reads the last item and a negative one the first: 7 on "1;2;3" becomes
    // 2. The second bound protects NthItem when another mark is used: the same text cut at "," is
    // one item, so the index drops to 0.
    index = std::clamp(index, 0, count - 1);
    index = std::min(index, CountItems(text, splitChar) - 1);
    return NthItem(text, index, splitChar);
}

int TSVManager::TSVData::GetIntFromSplit(std::string_view entryName, int index, char splitChar) const {
    const std::string_view item = Item(entryName, index, splitChar);
    if (auto value = TableText::ReadInt(item)) return *value;
    ReportBadCell(entryName, item, "an integer list item");
    return 0;
}

float TSVManager::TSVData::GetFloatFromSplit(std::string_view entryName, int index, char splitChar) const {
    const std::string_view item = Item(entryName, index, splitChar);
    if (auto value = TableText::ReadFloat(item)) return *value;
    ReportBadCell(entryName, item, "a number list item");
    return 0.0f;
}

std::string TSVManager::TSVData::GetStringFromSplit(std::string_view entryName, int index,
                                                    char splitChar) const {
    const std::string& text = GetString(entryName);
    // Clamps by the given mark alone, unlike Item, which also limits the index by the count of ";"
    // items.
    return std::string(NthItem(text, std::clamp(index, 0, CountItems(text, splitChar) - 1), splitChar));
}

std::vector<int> TSVManager::TSVData::GetInts(std::string_view entryName, char splitChar) const {
    std::vector<int> values;
    for (std::string_view item : TableText::Split(GetString(entryName), splitChar)) {
        auto value = TableText::ReadInt(item);
        if (!value) ReportBadCell(entryName, item, "an integer list item");
        // A bad item is kept as 0 instead of being dropped, so the later values keep their
        // positions.
        values.push_back(value.value_or(0));
    }
    return values;
}

std::vector<float> TSVManager::TSVData::GetFloats(std::string_view entryName, char splitChar) const {
    std::vector<float> values;
    for (std::string_view item : TableText::Split(GetString(entryName), splitChar)) {
        auto value = TableText::ReadFloat(item);
        if (!value) ReportBadCell(entryName, item, "a number list item");
        values.push_back(value.value_or(0.0f));
    }
    return values;
}

// The argument is ignored; the version comes from this row's own column.
int TSVManager::TSVData::GetContenetVersion(int) const {
    return GetInt("content_ver");
}

void TSVManager::TSVData::ReportBadCell(std::string_view entryName, std::string_view value,
                                        std::string_view expected) const {
    // A row that did not come from the parser may carry no file name, hence the general wording.
    engine::Log::Error((file ? *file : std::string("balance table")) + ": row " + std::to_string(ID) +
                       ", column " + std::string(entryName) + ": '" + std::string(value) + "' is not " +
                       std::string(expected) + "; reading 0");
}
