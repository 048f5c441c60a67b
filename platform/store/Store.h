#pragma once
// The desktop's stand-in for the phone's in-app purchasing service. No money changes hands: a purchase is
// answered by the player at a confirmation sheet drawn over the game (product, price, Buy, Cancel), or by
// one fixed answer for every purchase (headless runs, `--store approve|cancel|fail|never`).
//
// It behaves like the real service where the game can tell: initialisation and every answer arrive on a
// later frame, through the listener; a paid transaction stays pending in the store's receipts until the game
// confirms it has granted it (one left pending when the game stopped is delivered again at the next
// initialisation); owned non-consumables keep a receipt in the store's own database, which outlives a wipe
// of the game's data. The owner calls Update once per frame. Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/PriceList.h"
#include "platform/store/Product.h"
#include "platform/store/Receipts.h"

namespace platform::store {

// How every purchase is answered.
enum class Answer { Ask, Approve, Cancel, Fail, Never };
// "ask", "approve", "cancel", "fail", "never"; nothing for another text.
std::optional<Answer> ParseAnswer(std::string_view text);

class Listener {
public:
    virtual ~Listener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(const std::string& reason) = 0;
    // A paid purchase. True when the game has granted it, which completes it at once; false keeps it
    // pending until ConfirmPendingPurchase.
    virtual bool ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, FailureReason reason) = 0;
};

class Store {
public:
    // Frames from a call to its answer.
    static constexpr int InitializeFrames = 2;
    static constexpr int AnswerFrames = 20;
    // Title of the confirmation sheet and its two buttons.
    static constexpr const char* SheetTitle = "Store";
    static constexpr const char* BuyButton = "Buy";
    static constexpr const char* CancelButton = "Cancel";

    // Receipts in memory, prices given.
    explicit Store(PriceList prices = {});
    Store(PriceList prices, const std::filesystem::path& receiptsFile);

    // The store the game uses; an in-memory one with the built-in prices until the app installs its own.
    static Store& Current();
    static void Install(std::unique_ptr<Store> store);

    void SetAnswer(Answer answer) { answer_ = answer; }
    Answer GetAnswer() const { return answer_; }

    // Registers the catalogue; OnInitialized follows on a later frame (OnInitializeFailed when the catalogue
    // is empty). Products the price list does not name are unknown to the store. Replaces any listener.
    void Initialize(Listener& listener, std::vector<ProductDefinition> products);
    // Forgets the listener (its owner is going); answers still due are dropped.
    void RemoveListener(const Listener& listener);
    bool IsInitialized() const { return initialized_; }

    // Nothing for an id the store does not know.
    const Product* WithID(const std::string& id) const;
    const std::vector<Product>& All() const { return products_; }

    // Starts a purchase; its answer comes through the listener on a later frame.
    void InitiatePurchase(const std::string& productId);
    void ConfirmPendingPurchase(const std::string& productId);
    // The product waiting for the player's answer at the sheet; none when no sheet is up.
    const Product* AwaitingAnswer() const;

    // Delivers what is due and, while a purchase waits for the player, describes the sheet.
    void Update();

    Receipts& GetReceipts() { return receipts_; }

private:
    struct Due {
        enum class Kind { Initialized, Paid, Failed };
        Kind kind;
        std::string productId;
        FailureReason reason = FailureReason::PurchasingUnavailable;
        int framesLeft = 0;
        // Set for a pending purchase delivered again; a new payment gets a new id.
        std::string transactionId;
    };

    Product* Find(const std::string& id);
    void Resolve(const std::string& productId, store::Answer answer);
    void Deliver(const Due& due);
    void ShowSheet();
    // Unique across runs, as the game keeps the ids it has granted.
    std::string NewTransactionId();

    PriceList prices_;
    Receipts receipts_;
    store::Answer answer_ = store::Answer::Approve;
    Listener* listener_ = nullptr;
    bool initialized_ = false;
    std::vector<Product> products_;
    std::vector<Due> due_;
    std::string asking_;
    std::uint64_t nextTransaction_ = 1;
};

}  // namespace platform::store
