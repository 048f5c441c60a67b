#pragma once
// The game's side of the two currencies and the store. Every subsystem credits, debits and reads the balances
// here; it registers the store catalogue from the sku table, starts purchases by purchase type, grants what a
// confirmed purchase buys, keeps the three permanent flags (no ads, double cash, both) and, once per launch,
// restores non-consumables the store still holds receipts for. One instance lives for the whole run.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/TSVManager.h"
#include "platform/store/Store.h"

class ShopManager : public engine::Component, private platform::store::Listener {
public:
    enum CurrencyType : int { soft = 0, hard = 1 };

    enum PurchaseType : int {
        Hard1 = 0,
        Hard2 = 1,
        Hard3 = 2,
        Soft1 = 3,
        Soft2 = 4,
        Soft3 = 5,
        NoAds = 6,
        DoubleMoney = 7,
        DoubleMoneyNoAds = 8,
        Pack1 = 9,
        Pack2 = 10,
        Pack3 = 11,
        Pack4 = 12,
        Pack5 = 13,
        Pack6 = 14,
        Pack7 = 15,
        Pack8 = 16,
    };
    static constexpr int PurchaseTypeCount = 17;

    // The currency reward of one purchase.
    class PurchaseReward {
    public:
        PurchaseReward(int amount, CurrencyType type) : _Amount(amount), _Type(type) {}
        int Amount() const { return _Amount; }
        CurrencyType Currency() const { return _Type; }
        // Thousands separated: 100000 reads "100,000".
        std::string StringAmount() const;

    private:
        int _Amount = 0;
        CurrencyType _Type = soft;
    };

    static constexpr const char* ProductPrefix = "com.zarnworks.and.kolvo_drive.iap.";
    // A purchase the store has not answered within this many seconds of unscaled time is given up.
    static constexpr double PurchaseTimeoutSeconds = 60.0;

    static inline engine::Ref<ShopManager> instance;
    static inline platform::store::Store* m_StoreController = nullptr;
    static inline platform::store::Store* m_StoreExtensionProvider = nullptr;

    bool m_PurchaseInProgress = false;
    // The reward fixed when the last purchase started (the grant itself goes by the confirmed product).
    std::optional<PurchaseReward> _Reward;
    // Icon per currency type, set in the scene.
    std::vector<std::string> _CurrencyIcons;
    // Set by a caller just before Buy; it belongs to that purchase alone and runs once its
    // DoubleMoneyNoAds purchase is confirmed.
    std::function<void()> succesAction;

    // Balances.
    double GetMoney(CurrencyType type) const;
    void CreditBalance(double amount, CurrencyType type);
    // False, with nothing changed, when the balance is short: the caller must not grant what it sells.
    bool DebitBalance(double amount, CurrencyType type);
    // "Premium" for hard, "Money" for every other value.
    static std::string Currency(CurrencyType type);
    std::string CurrencyIcon(CurrencyType type) const;

    // The currency reward of Hard1..Soft3 from the shop table; none for other types.
    static std::optional<PurchaseReward> GetReward(PurchaseType type);
    // The full product id of a purchase type; "" outside 0..16.
    static std::string ProductId(PurchaseType type);
    // The purchase type a product id stands for; none for an id that is no product of ours.
    static std::optional<PurchaseType> TypeOfProduct(const std::string& productId);

    // The store's price text; "" outside 0..16, while the store is not initialised or does not know the id.
    std::string GetPrice(PurchaseType type) const;
    std::string GetPrice(const std::string& productId) const;
    std::string GetProductIDPrice(const std::string& productId) const;

    void Buy(PurchaseType type);
    void BuyProductID(const std::string& productId);
    bool IsInitialized() const;
    // Apple platforms only; the desktop has nothing to restore this way.
    void RestorePurchases();

    // The restore of this launch has run through.
    bool RestoreFinished() const { return restoreFinished_; }

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Store callbacks.
    void OnInitialized() override;
    void OnInitializeFailed(const std::string& reason) override;
    bool ProcessPurchase(const platform::store::Product& product) override;
    void OnPurchaseFailed(const platform::store::Product& product,
                          platform::store::FailureReason reason) override;

    engine::Routine InitializeStore();
    void Grant(const std::string& productId, const std::function<void()>& successAction);
    void EndPurchase();
    engine::Routine Restore();
    // Applies a receipt once per installation's data: the flag it sets, or the pack it holds. A purchase
    // marks its own receipt as applied, so a restore never hands out again what the player has since used.
    void RestoreReceipt(const std::string& productId);
    void RestorePack(const TSVManager::StarterPack& pack);
    void RestoreLives();

    void ShowFailedPurchase(const std::string& message);
    void ShowPleaseWait();
    void UpdateMenuMoney();

    // The success action of the purchase now running.
    std::function<void()> pendingSuccessAction_;
    double purchaseStartedAt_ = 0.0;
    bool restoreFinished_ = false;
};
