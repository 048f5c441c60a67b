/*
 * Runs the pack offer as three cooperating routines. Check waits for the pack tables, picks a pack
 * into the static _Pack, fills the banner and starts Slide and Countdown. Countdown refreshes the
 * timer until the time is up and then calls Hide. Hide clears _Pack, which ends Countdown's loop,
 * and sets StarterPackShownThisGameplay, which keeps Check from picking again until the next
 * Awake. TryBuying hands the pack on offer to ShopManager.
 */
#include "game/menus/StarterPack.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/core/NetworkState.h"
#include "game/data/CarsData.h"
#include "game/frame/DateTimeText.h"
#include "game/frame/Global.h"
#include "game/menus/MenuController.h"
#include "game/menus/ShopManager.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;

void Toggle(engine::Ref<engine::Object>& icon, bool shown) {
    if (icon) icon->SetActive(shown);
}

void SetText(engine::Ref<engine::TextMesh>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

std::string StarterPack::PriceOf(const TSVManager::StarterPack& pack) {
    ShopManager* shop = ShopManager::instance.Get();
    return shop != nullptr ? shop->GetProductIDPrice(ShopManager::ProductPrefix + pack.IAPID) : std::string();
}

// 90061 seconds give 25 hours, 1 minute and 1 second, so "25:01:01". Remainders of a negative
// count are negative too; llabs keeps a second minus sign out of the minutes and seconds.
std::string StarterPack::TimerText(std::chrono::seconds left) {
    const long long total = left.count();
    const long long hours = total / 3600;
    const int minutes = static_cast<int>(std::llabs(total / 60 % 60));
    const int seconds = static_cast<int>(std::llabs(total % 60));
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02d:%02d", hours, minutes, seconds);
    return text;
}

void StarterPack::Awake() {
    Instance = this;
    // The flag is static and outlives the banner object, so each new banner has to clear it before
    // Check can pick a pack.
    StarterPackShownThisGameplay = false;
    // Read before any slide moves the banner: Check and Hide both use it as the off-show position.
    _StartPos = GetTransform().LocalPosition();
}

void StarterPack::OnDestroy() {
    // A newer banner may have taken over Instance by now, and its reference must stay.
    if (Instance.Get() == this) Instance.Reset();
}

void StarterPack::OnEnable() {
    StartRoutine("Check");
}

engine::Routine StarterPack::Check() {
    engine::WaitUntil ready{[] { return TSVManager::instance && TSVManager::instance->IsPackListReady(); }};
    co_await ready;
    // After Hide the flag is set and _Pack is empty, so a restarted Check ends at the test below
    // instead of offering another pack.
    if (!StarterPackShownThisGameplay) _Pack = TSVManager::instance->GetAvailablePack();
    if (!_Pack) {
        GetTransform().SetLocalPosition(_StartPos);
        co_return;
    }
    Fill(*_Pack);
    // Back to the start first, so that the distance is measured from there and not from wherever
    // an earlier slide stopped.
    GetTransform().SetLocalPosition(_StartPos);
    const float distance =
        targetPos ? targetPos->GetTransform().Position().x - GetTransform().Position().x : 0.0f;
    StartRoutine(Slide(_StartPos.x + distance), "Slide");
    StartRoutine("Countdown");
}

void StarterPack::Fill(const TSVManager::StarterPack& pack) {
    const CarsData* catalogue = CarsData::instance.Get();
    // CarOrder comes from the pack table, so it is checked against the catalogue; with no matching
    // car the old sprite stays.
    if (_CarImage && catalogue != nullptr && pack.CarOrder >= 0 &&
        pack.CarOrder < static_cast<int>(catalogue->cars.size()) && catalogue->cars[pack.CarOrder])
        _CarImage->sprite = catalogue->cars[pack.CarOrder]->carSprite;
    Toggle(_NearMissBonus, pack.NearMissBonus > 0.0f);
    Toggle(_SpeedingBonus, pack.SpeedingBonus > 0.0f);
    Toggle(_WrongWayBonus, pack.WrongWayBonus > 0.0f);
    Toggle(_ExtraLife, pack.ExtraLife > 0);
    Toggle(_NoAds, pack.NoAds > 0);
    Toggle(_DoubleCash, pack.DoubleCash > 0);
    Toggle(_ExtraCash, pack.CashAmount > 0);
    SetText(_LivesAmount, std::to_string(pack.ExtraLife));
    SetText(_CashAmount, std::to_string(pack.CashAmount));
    SetText(_CashAmountHard, std::to_string(pack.HardAmount));
    SetText(_Price, PriceOf(pack));
}

engine::Routine StarterPack::Countdown() {
    while (_Pack) {
        engine::WaitEndOfFrame endOfFrame;
        co_await endOfFrame;
        // The cast drops fractions, so the offer already ends when less than one whole second is
        // left: 0.9 s becomes 0.
        _OfferLeftTime = std::chrono::duration_cast<std::chrono::seconds>(
            TSVManager::StarterPack::HideDate() - DateTimeText::Now());
        if (_OfferLeftTime.count() <= 0) {
            Hide();
            StartRoutine("Check");
            co_return;
        }
        SetText(_Timer, TimerText(_OfferLeftTime));
        engine::WaitSeconds step{0.3f};
        co_await step;
    }
}

engine::Routine StarterPack::Slide(float targetX) {
    // An eased approach: a fraction of the distance left every frame, done within a unit of the target.
    for (;;) {
        glm::vec3 at = GetTransform().LocalPosition();
        if (std::abs(targetX - at.x) <= 1.0f) co_return;
        // Dividing by 0.5 doubles the distance: with 300 units left and a 0.02 s frame the step is
        // 300 / 0.5 * 0.02 = 12 units. The steps shrink with the distance, hence the one-unit stop
        // above.
        at.x += (targetX - at.x) / 0.5f * engine::Time::DeltaTime();
        GetTransform().SetLocalPosition(at);
        engine::WaitFrame frame;
        co_await frame;
    }
}

void StarterPack::Hide() {
    // Only an active banner slides. The running slide is stopped first, or two routines would pull
    // towards different targets. The bookkeeping below happens either way.
    if (GetObject().ActiveInHierarchy()) {
        StopRoutine("Slide");
        StartRoutine(Slide(_StartPos.x), "Slide");
    }
    StarterPackShownThisGameplay = true;
    if (_Pack) platform::Prefs::Current().SetInt(Keys::lastPackId, _Pack->ID);
    _Pack.reset();
}

void StarterPack::TryBuying() {
    if (!_Pack) return;
    if (!Zarn::Networking::NetworkState::IsConnected()) {
        if (MenuController* menu = MenuController::instance)
            menu->ShowOneButtonPopup(Zarn::Localization::LocalizationManager::GetText("shop_noInternet"),
                                     Zarn::Localization::LocalizationManager::GetText("button_ok"),
                                     MenuController::EmptyDelegate(menu, "CloseOneButtonPopup"));
        return;
    }
    const std::string& id = _Pack->IAPID;
    // Accepts exactly "pack1" to "pack8"; any other product ID buys nothing. The length test comes
    // first, so id[4] exists.
    if (id.size() != 5 || id.rfind("pack", 0) != 0 || id[4] < '1' || id[4] > '8') return;
    // "pack3" gives Pack1 + 2, which relies on the pack values of PurchaseType being consecutive.
    if (ShopManager* shop = ShopManager::instance.Get())
        shop->Buy(static_cast<ShopManager::PurchaseType>(ShopManager::Pack1 + (id[4] - '1')));
}

// The given pack replaces the one on offer, so a later Hide records this pack's ID.
void StarterPack::TryBuying(const TSVManager::StarterPack& pack) {
    _Pack = pack;
    TryBuying();
}

// The keys must match the strings given to StartRoutine. Slide is missing because it takes an
// argument and is started directly; the cast picks the TryBuying overload without parameters.
const engine::MethodTable& StarterPack::Methods() const {
    static const auto table = engine::MethodTable::Of<StarterPack>(
        {{"Check", &StarterPack::Check},
         {"Countdown", &StarterPack::Countdown},
         {"TryBuying", static_cast<void (StarterPack::*)()>(&StarterPack::TryBuying)}});
    return table;
}
