/*
 * Carries a purchase from the request to a saved grant. Start registers the catalogue once its
 * table is loaded; the store's answer sets the controller pointers and starts the restore. Buy
 * turns a request away when there is no connection or a purchase is already running, and otherwise
 * the store answers later through ProcessPurchase or OnPurchaseFailed. Update has to keep running,
 * since it drives the store and gives up on a purchase left unanswered. Grants, receipt marks and
 * transaction ids share the same preferences, which is how a later launch knows what has been
 * applied.
 */
#include "game/menus/ShopManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/core/NetworkState.h"
#include "game/data/CarInfo.h"
#include "game/data/CarsData.h"
#include "game/frame/Global.h"
#include "game/menus/MenuController.h"
#include "game/menus/StarterPack.h"
#include "game/menus/VirtualCurrencyManager.h"
#include "game/menus/shop/ThousandsText.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;
using platform::store::FailureReason;
using platform::store::Product;
using platform::store::ProductType;

// Product suffixes by purchase type. Soft3, NoAds and DoubleMoney are out of number order, and no product
// uses "iap_2": the store listing has always been so.
constexpr std::array<std::string_view, ShopManager::PurchaseTypeCount> kSuffixes = {
    "iap_hard_0", "iap_hard_1", "iap_hard_2", "iap_0", "iap_1", "iap_3", "iap_5", "iap_4", "iap_6",
    "pack1",      "pack2",      "pack3",      "pack4", "pack5", "pack6", "pack7", "pack8"};

std::string Text(std::string_view id) {
    return Zarn::Localization::LocalizationManager::GetText(id);
}

// A receipt that a restore has applied (or a purchase has granted) on this installation's data.
std::string RestoredKey(const std::string& productId) {
    return "restoredReceipt_" + productId;
}

// Leans on the enum's order: the flags and packs, 6 and up, leave a receipt mark when granted,
// while the currency types 0 to 5 do not.
bool IsPermanent(ShopManager::PurchaseType type) {
    return type >= ShopManager::NoAds;
}

// The store's transactions granted lately, written in the same commit as what they granted. The store
// delivers a purchase again when the game stopped before the store closed its receipt; if the grant had been
// saved by then, the id is here and the purchase is not granted twice. The store delivers again only what
// was pending at the last stop, so a few ids are enough.
constexpr const char* kGrantedTransactionsKey = "grantedTransactions";
constexpr std::size_t kGrantedTransactionsKept = 16;

std::vector<std::string> GrantedTransactions() {
    std::vector<std::string> ids;
    const std::string stored = platform::Prefs::Current().GetString(kGrantedTransactionsKey);
    for (std::size_t start = 0; start < stored.size();) {
        // When no semicolon is left, find returns the largest size value and min turns it into the
        // text's length, so the last id is still cut out and the loop ends. Empty pieces are
        // skipped: "a;;b" gives a and b.
        const std::size_t end = std::min(stored.find(';', start), stored.size());
        if (end > start) ids.push_back(stored.substr(start, end - start));
        start = end + 1;
    }
    return ids;
}

// An empty id identifies no purchase, so it matches nothing and the grant goes ahead.
bool WasGranted(const std::string& transaction) {
    const std::vector<std::string> ids = GrantedTransactions();
    return !transaction.empty() && std::find(ids.begin(), ids.end(), transaction) != ids.end();
}

void NoteGranted(const std::string& transaction) {
    if (transaction.empty()) return;
    std::vector<std::string> ids = GrantedTransactions();
    ids.push_back(transaction);
    // New ids are appended, so the oldest stand in front and are dropped first: with 17 ids drop
    // is 1 and the latest 16 are written back.
    const std::size_t drop =
        ids.size() > kGrantedTransactionsKept ? ids.size() - kGrantedTransactionsKept : 0;
    std::string stored;
    for (std::size_t i = drop; i < ids.size(); ++i)
        stored += (stored.empty() ? "" : ";") + ids[i];
    platform::Prefs::Current().SetString(kGrantedTransactionsKey, stored);
}

}  // namespace

std::string ShopManager::PurchaseReward::StringAmount() const {
    return ThousandsText(_Amount);
}

void ShopManager::Awake() {
    // A second copy removes its whole object and leaves the first in charge. Start, Update and
    // OnDestroy repeat the comparison, so such a copy neither registers with the store nor clears
    // the shared pointers.
    if (instance && instance.Get() != this) {
        engine::Destroy(&GetObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(GetObject());
}

void ShopManager::Start() {
    if (instance.Get() != this || IsInitialized()) return;
    StartRoutine("InitializeStore");
}

engine::Routine ShopManager::InitializeStore() {
    // The product list is built from the sku table, so registration waits until that table has
    // rows.
    engine::WaitUntil tablesLoaded{
        [] { return TSVManager::instance && !TSVManager::instance->_SKUData.empty(); }};
    co_await tablesLoaded;
    std::vector<platform::store::ProductDefinition> catalogue;
    for (const TSVManager::TSVData& row : TSVManager::instance->_SKUData) {
        const std::string& kind = row.GetString("consumable");
        // Rows marked neither C nor N are left out of the catalogue, so the store is never told
        // about them.
        if (kind != "C" && kind != "N") continue;
        catalogue.push_back(
            {row.GetString("Bundle ID"), kind == "C" ? ProductType::Consumable : ProductType::NonConsumable});
    }
    platform::store::Store::Current().Initialize(*this, std::move(catalogue));
}

void ShopManager::OnDestroy() {
    if (instance.Get() != this) return;
    // The listener is removed before the pointers are cleared, so the store keeps no reference to
    // a component that is going away.
    platform::store::Store::Current().RemoveListener(*this);
    instance.Reset();
    m_StoreController = nullptr;
    m_StoreExtensionProvider = nullptr;
}

void ShopManager::Update() {
    if (instance.Get() != this) return;
    auto& store = platform::store::Store::Current();
    // The store runs before the timeout test, so an answer delivered during this call ends the
    // purchase first.
    store.Update();
    // The purchase is not given up while AwaitingAnswer returns something. Otherwise it ends once
    // more than 60 seconds have passed, on a clock that time scaling does not slow.
    if (m_PurchaseInProgress && store.AwaitingAnswer() == nullptr &&
        engine::Time::UnscaledSinceStart() - purchaseStartedAt_ > PurchaseTimeoutSeconds) {
        engine::Log::Warning("ShopManager: the store did not answer the purchase; giving up waiting");
        // This also drops the caller's success action. A confirmation that still arrives later is
        // granted by its product id, but without that action.
        EndPurchase();
        ShowFailedPurchase(Text("popupTitle_purchaseFailed"));
    }
}

// No balance is held here: this call and the two below turn the type into a currency name and pass
// the work on, so the name must stay the same in all three.
double ShopManager::GetMoney(CurrencyType type) const {
    return VirtualCurrencyManager::GetCurrencyBalance(Currency(type));
}

void ShopManager::CreditBalance(double amount, CurrencyType type) {
    VirtualCurrencyManager::CreditBalance(Currency(type), amount);
}

bool ShopManager::DebitBalance(double amount, CurrencyType type) {
    return VirtualCurrencyManager::DebitBalance(Currency(type), amount);
}

std::string ShopManager::Currency(CurrencyType type) {
    return type == hard ? "Premium" : "Money";
}

std::string ShopManager::CurrencyIcon(CurrencyType type) const {
    // A negative type becomes a huge index in the unsigned cast, so one comparison rejects both
    // ends of the range.
    const auto index = static_cast<std::size_t>(type);
    return index < _CurrencyIcons.size() ? _CurrencyIcons[index] : std::string();
}

std::optional<ShopManager::PurchaseReward> ShopManager::GetReward(PurchaseType type) {
    const TSVManager* tables = TSVManager::instance.Get();
    if (tables == nullptr) return std::nullopt;
    // The range tests depend on the enum keeping each group together: Soft2, which is 4, misses 0
    // to 2, falls within 3 to 5 and reads its soft amount.
    if (type >= Hard1 && type <= Hard3) return PurchaseReward(tables->HardAmount(type), hard);
    if (type >= Soft1 && type <= Soft3) return PurchaseReward(tables->SoftAmount(type), soft);
    return std::nullopt;
}

std::string ShopManager::ProductId(PurchaseType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= PurchaseTypeCount) return {};
    // The type is the index into the suffix table: Soft3 is 5 and picks iap_3, while NoAds is 6
    // and picks iap_5.
    return ProductPrefix + std::string(kSuffixes[static_cast<std::size_t>(index)]);
}

std::optional<ShopManager::PurchaseType> ShopManager::TypeOfProduct(const std::string& productId) {
    // Each id is rebuilt through ProductId, so a single suffix table serves both directions and
    // they cannot disagree.
    for (int i = 0; i < PurchaseTypeCount; ++i)
        if (ProductId(static_cast<PurchaseType>(i)) == productId) return static_cast<PurchaseType>(i);
    return std::nullopt;
}

std::string ShopManager::GetPrice(PurchaseType type) const {
    const std::string id = ProductId(type);
    return id.empty() ? std::string() : GetProductIDPrice(id);
}

std::string ShopManager::GetPrice(const std::string& productId) const {
    return GetProductIDPrice(productId);
}

std::string ShopManager::GetProductIDPrice(const std::string& productId) const {
    if (!IsInitialized()) return {};
    const Product* product = m_StoreController->WithID(productId);
    return product != nullptr ? product->localizedPriceString : std::string();
}

bool ShopManager::IsInitialized() const {
    // OnInitialized sets both pointers together and OnDestroy clears them together. They are
    // static, so they describe the run's one store and not a single component.
    return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr;
}

void ShopManager::RestorePurchases() {
    engine::Log::Info("ShopManager: RestorePurchases is for Apple platforms only");
}

void ShopManager::Buy(PurchaseType type) {
    // The caller's success action belongs to this purchase only; it never carries over to a later one.
    std::function<void()> action = std::move(succesAction);
    succesAction = nullptr;
    if (!Zarn::Networking::NetworkState::IsConnected()) {
        ShowFailedPurchase(Text("shop_noInternet"));
        return;
    }
    // The request is turned away before _Reward and the pending action are written, so a second
    // tap cannot replace what belongs to the running purchase.
    if (m_PurchaseInProgress) {
        ShowPleaseWait();
        return;
    }
    _Reward = GetReward(type);
    const std::string id = ProductId(type);
    if (id.empty()) return;
    // Stored before the store is asked, so that the action is in place whenever the answer comes.
    pendingSuccessAction_ = std::move(action);
    BuyProductID(id);
}

void ShopManager::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        ShowFailedPurchase(Text("popupTitle_purchaseFailed"));
        return;
    }
    const Product* product = m_StoreController->WithID(productId);
    if (product == nullptr) return;
    if (!product->availableToPurchase) {
        ShowFailedPurchase(Text("popupTitle_purchaseFailed"));
        return;
    }
    // The flag and the start time are set before the store is called. If the answer came within
    // that call, setting them afterwards would mark a finished purchase as still running.
    m_PurchaseInProgress = true;
    purchaseStartedAt_ = engine::Time::UnscaledSinceStart();
    m_StoreController->InitiatePurchase(productId);
}

void ShopManager::OnInitialized() {
    // One store object serves as both controller and extension provider. The pointers are set
    // before Restore starts, because it looks up its products through them.
    m_StoreController = &platform::store::Store::Current();
    m_StoreExtensionProvider = m_StoreController;
    StartRoutine("Restore");
}

// The pointers stay null after a failure, so prices read as empty text and BuyProductID answers
// with the failure popup.
void ShopManager::OnInitializeFailed(const std::string& reason) {
    engine::Log::Warning("ShopManager: the store did not initialise (" + reason + "); no purchases this run");
}

bool ShopManager::ProcessPurchase(const Product& product) {
    // Moved out first, because EndPurchase clears the member and the action would be lost before
    // Grant could run it.
    std::function<void()> successAction = std::move(pendingSuccessAction_);
    EndPurchase();
    if (WasGranted(product.transactionID)) {
        engine::Log::Info("ShopManager: " + product.id() + " was granted before the game last stopped");
    } else {
        Grant(product.id(), successAction);
        NoteGranted(product.transactionID);
    }
    // Saving comes before the return, so the store does not hear that the purchase is handled
    // until the grant has been written. A repeated delivery skips the grant but still returns
    // true.
    platform::Prefs::Current().Save();
    UpdateMenuMoney();
    return true;
}

void ShopManager::OnPurchaseFailed(const Product& product, FailureReason reason) {
    engine::Log::Info("ShopManager: purchase of " + product.id() +
                      " failed: " + platform::store::ToString(reason));
    // The purchase is closed before the popup shows, so the player can start another at once.
    EndPurchase();
    ShowFailedPurchase(Text("popupTitle_purchaseFailed"));
}

// Success, failure and timeout all end here, which keeps the flag and the pending action in step.
void ShopManager::EndPurchase() {
    m_PurchaseInProgress = false;
    pendingSuccessAction_ = nullptr;
}

void ShopManager::Grant(const std::string& productId, const std::function<void()>& successAction) {
    auto& prefs = platform::Prefs::Current();
    // What a purchase grants follows from the product the store confirmed, never from what was started last.
    const std::optional<PurchaseType> type = TypeOfProduct(productId);
    if (!type) {
        engine::Log::Error("ShopManager: the store confirmed '" + productId +
                           "', which is no product of the game");
        return;
    }
    // The mark makes RestoreReceipt pass over this product on later launches, although the store
    // still holds its receipt.
    if (IsPermanent(*type)) prefs.SetInt(RestoredKey(productId), 1);
    switch (*type) {
        case NoAds:
            prefs.SetInt(Keys::noAds, 1);
            break;
        case DoubleMoney:
            prefs.SetInt(Keys::doubleMoney, 1);
            break;
        case DoubleMoneyNoAds: {
            prefs.SetInt(Keys::doubleMoneyNoAds, 1);
            // The flag is saved before the caller's action runs, so the action finds it already
            // stored.
            prefs.Save();
            if (successAction) successAction();
            break;
        }
        default:
            if (*type >= Pack1) {
                // Pack3 is 11 and Pack1 is 9, so it reads entry 2. The table's packs must
                // therefore stand in the same order as the enum.
                const std::size_t index = static_cast<std::size_t>(*type - Pack1);
                const TSVManager* tables = TSVManager::instance.Get();
                if (tables != nullptr && index < tables->_StarterPacksList.size())
                    StarterPack::PackBought(tables->_StarterPacksList[index]);
                else
                    engine::Log::Error("ShopManager: no starter pack for " + productId + "; nothing granted");
            } else if (std::optional<PurchaseReward> reward = GetReward(*type)) {
                CreditBalance(reward->Amount(), reward->Currency());
            }
            break;
    }
}

engine::Routine ShopManager::Restore() {
    // Restoring a pack or lives changes entries of the car catalogue, so nothing is applied before
    // it is ready.
    engine::WaitUntil catalogueReady{[] { return CarsData::IsInitialized(); }};
    co_await catalogueReady;
    engine::WaitUntil storeReady{[this] { return IsInitialized(); }};
    co_await storeReady;
    // The three flags need no pack table, so they are restored before any wait for it.
    for (PurchaseType type : {NoAds, DoubleMoney, DoubleMoneyNoAds})
        RestoreReceipt(ProductId(type));
    for (int n = 1; n <= 8; ++n) {
        // These are the ids ProductId gives for Pack1 to Pack8, so RestoreReceipt can turn them
        // back into a type.
        const std::string id = ProductPrefix + std::string("pack") + std::to_string(n);
        const Product* product = m_StoreController->WithID(id);
        if (product == nullptr || !product->hasReceipt) continue;
        // The wait stands behind the receipt check, so a player who owns no pack is not held up by
        // the pack list.
        engine::WaitUntil packsReady{
            [] { return TSVManager::instance && TSVManager::instance->IsPackListReady(); }};
        co_await packsReady;
        RestoreReceipt(id);
    }
    RestoreLives();
    platform::Prefs::Current().Save();
    UpdateMenuMoney();
    // Set last, after the save, so whoever asks RestoreFinished sees a restore that is applied and
    // written.
    restoreFinished_ = true;
}

void ShopManager::RestoreReceipt(const std::string& productId) {
    auto& prefs = platform::Prefs::Current();
    const Product* product = m_StoreController->WithID(productId);
    // The store keeps reporting a receipt on each launch; the mark is what stops it from being
    // applied a second time.
    if (product == nullptr || !product->hasReceipt || prefs.GetInt(RestoredKey(productId), 0) == 1) return;
    const std::optional<PurchaseType> type = TypeOfProduct(productId);
    if (!type) return;
    switch (*type) {
        case NoAds:
            prefs.SetInt(Keys::noAds, 1);
            break;
        case DoubleMoney:
            prefs.SetInt(Keys::doubleMoney, 1);
            break;
        case DoubleMoneyNoAds:
            prefs.SetInt(Keys::doubleMoneyNoAds, 1);
            break;
        default: {
            // Currency types are not restored, so they leave here without a mark.
            if (*type < Pack1) return;
            const TSVManager* tables = TSVManager::instance.Get();
            const std::size_t index = static_cast<std::size_t>(*type - Pack1);
            // A pack the table no longer lists is skipped without effect.
            if (tables == nullptr || index >= tables->_StarterPacksList.size()) return;
            RestorePack(tables->_StarterPacksList[index]);
            break;
        }
    }
    // Reached only when something was applied. The early returns above leave no mark, so a pack
    // missing from the table now can still be restored on a later launch.
    prefs.SetInt(RestoredKey(productId), 1);
}

void ShopManager::RestorePack(const TSVManager::StarterPack& pack) {
    auto& prefs = platform::Prefs::Current();
    CarsData* catalogue = CarsData::instance.Get();
    if (catalogue != nullptr && pack.CarOrder >= 0 &&
        pack.CarOrder < static_cast<int>(catalogue->cars.size()) && catalogue->cars[pack.CarOrder]) {
        CarInfo car = CarInfo::Load(*catalogue->cars[pack.CarOrder]);
        // What the pack gave, without taking away lives or bonuses bought since.
        car.available = true;
        // ExtraLife of 2 asks for a total of 3: a car with 1 is raised to 3, and one with 4 keeps
        // its 4. The bonuses work the same way, a pack value of 0.5 asking for at least 1.5.
        car.totalLives = std::max(car.totalLives, pack.ExtraLife + 1);
        car.nearMissBonus = std::max(car.nearMissBonus, pack.NearMissBonus + 1.0f);
        car.speedingBonus = std::max(car.speedingBonus, pack.SpeedingBonus + 1.0f);
        car.wrongWayBonus = std::max(car.wrongWayBonus, pack.WrongWayBonus + 1.0f);
        car.Save();
        // The list in memory can be shorter than the catalogue. Where it holds this car it gets
        // the same values, so the running game does not go on with the old ones.
        if (pack.CarOrder < static_cast<int>(CarsData::carsInfo.size()))
            CarsData::carsInfo[pack.CarOrder] = car;
    }
    if (pack.NoAds > 0) prefs.SetInt(Keys::noAds, 1);
    if (pack.DoubleCash > 0) prefs.SetInt(Keys::doubleMoney, 1);
    // The combined flag is set on top of the two single ones, and only for a pack that gives both.
    if (pack.NoAds > 0 && pack.DoubleCash > 0) prefs.SetInt(Keys::doubleMoneyNoAds, 1);
}

void ShopManager::RestoreLives() {
    CarsData* catalogue = CarsData::instance.Get();
    if (catalogue == nullptr) return;
    const int cars = static_cast<int>(catalogue->cars.size());
    for (int c = 1; c < cars; ++c) {
        for (int j = 1; j <= 3; ++j) {
            // Car numbers in these ids start at 1 while the catalogue starts at 0, hence c - 1
            // below: health_1_2 belongs to cars[0].
            const std::string id =
                ProductPrefix + std::string("health_") + std::to_string(c) + "_" + std::to_string(j);
            const Product* product = m_StoreController->WithID(id);
            if (product == nullptr || !product->hasReceipt || !catalogue->cars[c - 1]) continue;
            CarInfo car = CarInfo::Load(*catalogue->cars[c - 1]);
            // A receipt for health_1_2 brings the first car to at least 2 lives and a total of 3.
            // Each value is only ever raised, so the order of the receipts does not matter.
            car.lives = std::max(car.lives, j);
            car.totalLives = std::max(car.totalLives, j + 1);
            car.Save();
            if (c - 1 < static_cast<int>(CarsData::carsInfo.size())) CarsData::carsInfo[c - 1] = car;
        }
    }
}

// The popups show only while the menu hub exists; elsewhere the call only ends.
void ShopManager::ShowFailedPurchase(const std::string& message) {
    if (MenuController* menu = MenuController::instance) menu->ShowFailedPurchase(message);
}

void ShopManager::ShowPleaseWait() {
    if (MenuController* menu = MenuController::instance)
        menu->ShowOneButtonPopup(Text("shop_purchaseInProgress"), Text("button_ok"),
                                 MenuController::EmptyDelegate(menu, "CloseOneButtonPopup"));
}

void ShopManager::UpdateMenuMoney() {
    if (MenuController* menu = MenuController::instance) menu->UpdateMoney();
}

const engine::MethodTable& ShopManager::Methods() const {
    // Start and OnInitialized pass these names as text to StartRoutine, so the entries must match
    // them letter for letter.
    static const auto table = engine::MethodTable::Of<ShopManager>(
        {{"InitializeStore", &ShopManager::InitializeStore}, {"Restore", &ShopManager::Restore}});
    return table;
}
