/*
 * Picks the starter pack to offer and fixes when its offer ends. GetAvailablePack compares the
 * packs' conditions with the player's progress, weighs the best one against the pack already
 * shown, and calls SetHideDate on the winner. That call writes the pack's ID and end date to the
 * prefs, so asking for a pack can itself start an offer. HideDate reads the date back from the
 * prefs when the object does not hold it yet.
 */
#include <chrono>

#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/data/CarInfo.h"
#include "game/data/CarsData.h"
#include "game/data/TSVManager.h"
#include "game/services/notifications/Notifications.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;

// A pack whose car is owned, or names no car of the catalogue, is not on offer.
bool CarOwned(const TSVManager::StarterPack& pack) {
    const CarsData* catalogue = CarsData::instance.Get();
    // The range test must precede the access to cars. Without a catalogue the answer is true as
    // well, so no pack is offered.
    if (catalogue == nullptr || pack.CarOrder < 0 ||
        pack.CarOrder >= static_cast<int>(catalogue->cars.size()) ||
        !catalogue->cars[static_cast<std::size_t>(pack.CarOrder)])
        return true;
    return CarInfo::IsAvailable(*catalogue->cars[static_cast<std::size_t>(pack.CarOrder)]);
}

}  // namespace

// Earliest marks a date not loaded yet. The prefs hold a single date, that of the pack last passed
// to SetHideDate, whichever pack asks here.
DateTimeText::LocalTime TSVManager::StarterPack::HideDate() {
    if (_HideDate == DateTimeText::Earliest())
        _HideDate = DateTimeText::Parse(platform::Prefs::Current().GetString(Keys::packHideDate, ""));
    return _HideDate;
}

void TSVManager::StarterPack::SetHideDate() const {
    auto& prefs = platform::Prefs::Current();
    // Without this return, each query for a pack would push the end of the running offer further
    // back.
    if (prefs.GetInt(Keys::shownPackId, 0) == ID) return;
    prefs.SetInt(Keys::shownPackId, ID);
    _HideDate = DateTimeText::Now() + std::chrono::duration_cast<std::chrono::seconds>(DisplayDuration);
    prefs.SetString(Keys::packHideDate, DateTimeText::Format(_HideDate));
    if (Notifications* schedule = Notifications::instance)
        schedule->CreateNotification(_HideDate - std::chrono::hours(1),
                                     Zarn::Localization::LocalizationManager::GetText("notification_pack"),
                                     Notifications::StarterPackEndId);
}

std::optional<TSVManager::StarterPack> TSVManager::GetAvailablePack() const {
    if (_StarterPacksList.empty()) return std::nullopt;
    const auto& prefs = platform::Prefs::Current();
    const int sessions = Global::SessionsCount();
    const int races = Global::RacesPlayed();
    // A saved progress of 0 gives -1, so a pack with MinimalStageUnlocked 0 waits until progress
    // is 1.
    const int stage = prefs.GetInt(Keys::storyProgress, 0) - 1;
    const int lastPack = prefs.GetInt(Keys::lastPackId, 0);

    const StarterPack* best = nullptr;
    for (const StarterPack& pack : _StarterPacksList) {
        const bool eligible = !CarOwned(pack) && sessions >= pack.MinimalSessions &&
                              races >= pack.MinimalRaces && stage >= pack.MinimalStageUnlocked &&
                              lastPack < pack.ID;
        if (eligible && (best == nullptr || pack.ID > best->ID)) best = &pack;
    }

    // The pack whose offer runs (or the one after a bought pack) stays on offer while its car is not owned.
    const int shown = prefs.GetInt(Keys::shownPackId, 0);
    const StarterPack* candidate = best;
    if (shown != 0) {
        candidate = nullptr;
        // Assumes that pack ID n sits at position n - 1: with shown 2 the search starts at index 1
        // and moves on past owned cars. Sessions, races and stage are not tested again.
        for (int i = shown - 1; i >= 0 && i < static_cast<int>(_StarterPacksList.size()); ++i) {
            if (!CarOwned(_StarterPacksList[static_cast<std::size_t>(i)])) {
                candidate = &_StarterPacksList[static_cast<std::size_t>(i)];
                break;
            }
        }
    }

    const StarterPack* result = candidate;
    // The higher ID wins, so a better pack replaces the running one: candidate 2 and best 4 give
    // 4, which starts a new end date.
    if (best != nullptr) result = candidate != nullptr && candidate->ID >= best->ID ? candidate : best;
    if (result == nullptr) return std::nullopt;
    result->SetHideDate();
    return *result;
}

// Takes a position from 0 and checks the range alone, neither the conditions nor the car, and
// starts no offer.
std::optional<TSVManager::StarterPack> TSVManager::GetAvailablePack(int id) const {
    if (id < 0 || id >= static_cast<int>(_StarterPacksList.size())) return std::nullopt;
    return _StarterPacksList[static_cast<std::size_t>(id)];
}
