/*
 * Writes the game's state as one JSON object, joining a fixed list of hub fields with the fields
 * other files register through Add. A field pairs a name with a function that runs only while Line
 * builds the text, so the values are those of that moment. Registration therefore has to come
 * before the Line call that should show the field. The text helpers produce the JSON pieces, and
 * Line inserts what the functions return without checking or escaping it.
 */
#include "app/ScriptState.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/Engine.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/data/CarInfo.h"
#include "game/data/CarsData.h"
#include "game/frame/Global.h"
#include "game/menus/MenuController.h"
#include "game/menus/ShopManager.h"
#include "game/menus/VirtualCurrencyManager.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;

struct Field {
    // Line escapes the name, but the value's result goes in unchanged, so the function must return
    // a complete JSON value; a bare word or an empty string would break the object.
    std::string name;
    ScriptState::Value value;
};

// Built on first use: other files register theirs while the program starts.
std::vector<Field>& Added() {
    // Static objects in different source files are constructed in no fixed order, so a plain
    // global vector could be used before its own constructor had run.
    static std::vector<Field> fields;
    return fields;
}

int Stored(const char* key) {
    return platform::Prefs::Current().GetInt(key, 0);
}

int Balance(ShopManager::CurrencyType type) {
    return VirtualCurrencyManager::GetCurrencyBalance(ShopManager::Currency(type));
}

// The numbers are positions in carsInfo, from 0 and ascending: availability true, false, true
// gives 0 and 2.
std::vector<int> OwnedCars() {
    std::vector<int> owned;
    for (std::size_t i = 0; i < CarsData::carsInfo.size(); ++i)
        if (CarsData::carsInfo[i].available) owned.push_back(static_cast<int>(i));
    return owned;
}

// The hub's fields, in the order they are written.
std::vector<Field> HubFields() {
    using S = ScriptState;
    return {
        {"scene", [] { return S::Text(engine::Engine::Current().Scenes().ActiveScene().name); }},
        {"pane",
         [] {
             // Looked up at each call, because the hub can be missing; a missing hub and a hub
             // without a current pane both read null.
             const MenuController* menu = MenuController::instance;
             const engine::Object* pane = menu ? menu->PaneCurrent() : nullptr;
             return pane ? S::Text(pane->Name()) : std::string("null");
         }},
        {"popup",
         [] {
             const MenuController* menu = MenuController::instance;
             return menu ? S::TextOrNull(menu->OpenPopupName()) : std::string("null");
         }},
        {"soft", [] { return S::Number(Balance(ShopManager::soft)); }},
        {"hard", [] { return S::Number(Balance(ShopManager::hard)); }},
        {"fuel", [] { return S::Number(Global::CurrentFuel()); }},
        {"fuelCapacity", [] { return S::Number(Global::FuelCapacity()); }},
        {"noAds", [] { return S::Number(Stored(Keys::noAds)); }},
        {"doubleMoney", [] { return S::Number(Stored(Keys::doubleMoney)); }},
        {"doubleMoneyNoAds", [] { return S::Number(Stored(Keys::doubleMoneyNoAds)); }},
        {"selectedCar", [] { return S::Number(Stored(Keys::car)); }},
        {"ownedCars", [] { return S::Numbers(OwnedCars()); }},
        {"racesPlayed", [] { return S::Number(Global::RacesPlayed()); }},
        {"lang", [] { return S::Text(Zarn::Localization::LocalizationManager::CurrentLanguage()); }},
    };
}

}  // namespace

void ScriptState::Add(std::string name, Value value) {
    // Names are not compared with those already there, so a new field needs one that neither the
    // hub nor another feature uses.
    Added().push_back({std::move(name), std::move(value)});
}

std::string ScriptState::Line() {
    std::vector<Field> fields = HubFields();
    // A copy is sorted, which leaves the registry in its order of arrival. Sorting by name keeps
    // the output independent of the order in which the files' static objects were constructed.
    std::vector<Field> added = Added();
    std::stable_sort(added.begin(), added.end(),
                     [](const Field& a, const Field& b) { return a.name < b.name; });
    fields.insert(fields.end(), added.begin(), added.end());
    std::string line = "{";
    for (const Field& field : fields) {
        // The opening brace alone has length 1, so the first field gets no comma.
        if (line.size() > 1) line += ',';
        line += Text(field.name) + ':' + field.value();
    }
    return line + '}';
}

std::string ScriptState::Text(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // JSON forbids raw control characters inside strings. The cast matters where char
                // is signed: UTF-8 bytes from 0x80 up would be negative there and count as control
                // characters, while this way they pass through unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + '"';
}

std::string ScriptState::Number(long long value) {
    return std::to_string(value);
}

std::string ScriptState::Bool(bool value) {
    return value ? "true" : "false";
}

std::string ScriptState::TextOrNull(std::string_view text) {
    return text.empty() ? std::string("null") : Text(text);
}

std::string ScriptState::Numbers(const std::vector<int>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(values[i]);
    }
    return out + ']';
}
