/*
 * Runs purchases through a queue of delayed answers. Initialize, InitiatePurchase and the sheet
 * put entries in due_, each with a frame count; Update counts them down and Deliver turns the
 * expired ones into listener calls. A payment is written to the receipts before the listener hears
 * of it, and ConfirmPendingPurchase settles it. At most one purchase is open at a time, either
 * waiting in asking_ or queued as Paid. Initialize has to come first, and purchases are refused
 * until its own entry has been delivered.
 */
#include "platform/store/Store.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/ui/ImmediateUi.h"

namespace platform::store {

namespace {

// A local static is built on first use, so the slot is ready whenever it is first asked for.
// Installing a new store destroys the old one, which ends any reference obtained from Current.
std::unique_ptr<Store>& CurrentSlot() {
    static std::unique_ptr<Store> slot;
    return slot;
}

}  // namespace

const char* ToString(FailureReason reason) {
    switch (reason) {
        case FailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case FailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case FailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case FailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case FailureReason::UserCancelled:
            return "UserCancelled";
        case FailureReason::PaymentDeclined:
            return "PaymentDeclined";
    }
    return "Unknown";
}

// The match is exact and case-sensitive: "Ask" and an empty text both give nothing.
std::optional<Answer> ParseAnswer(std::string_view text) {
    if (text == "ask") return Answer::Ask;
    if (text == "approve") return Answer::Approve;
    if (text == "cancel") return Answer::Cancel;
    if (text == "fail") return Answer::Fail;
    if (text == "never") return Answer::Never;
    return std::nullopt;
}

Store::Store(PriceList prices) : prices_(std::move(prices)) {}

Store::Store(PriceList prices, const std::filesystem::path& receiptsFile)
    : prices_(std::move(prices)), receipts_(receiptsFile) {}

Store& Store::Current() {
    auto& slot = CurrentSlot();
    if (!slot) slot = std::make_unique<Store>(PriceList::BuiltIn());
    return *slot;
}

void Store::Install(std::unique_ptr<Store> store) {
    CurrentSlot() = std::move(store);
}

void Store::Initialize(Listener& listener, std::vector<ProductDefinition> products) {
    listener_ = &listener;
    initialized_ = false;
    // Answers queued for the previous catalogue must not reach the new listener. The receipts are
    // left alone, so pending purchases can be queued again once initialisation is delivered.
    due_.clear();
    asking_.clear();
    products_.clear();
    for (ProductDefinition& definition : products) {
        const PriceList::Entry* entry = prices_.Find(definition.id);
        // Of two definitions with the same id the first one wins, which keeps ids unique in
        // products_ for Find.
        if (entry == nullptr || Find(definition.id) != nullptr) continue;
        Product product;
        product.definition = std::move(definition);
        product.availableToPurchase = !entry->price.empty();
        product.hasReceipt =
            product.definition.type == ProductType::NonConsumable && receipts_.Owns(product.definition.id);
        product.localizedPriceString = entry->price;
        product.localizedTitle = entry->title.empty() ? product.definition.id : entry->title;
        products_.push_back(std::move(product));
    }
    // With InitializeFrames at 2, the first Update lowers the count to 1 and the second delivers.
    // The reason field is only a filler for this kind.
    due_.push_back({Due::Kind::Initialized, {}, FailureReason::PurchasingUnavailable, InitializeFrames, {}});
}

void Store::RemoveListener(const Listener& listener) {
    // A listener that has already been replaced cannot cancel the answers meant for its successor.
    if (listener_ != &listener) return;
    listener_ = nullptr;
    due_.clear();
    asking_.clear();
}

Product* Store::Find(const std::string& id) {
    auto it =
        std::find_if(products_.begin(), products_.end(), [&](const Product& p) { return p.id() == id; });
    return it == products_.end() ? nullptr : &*it;
}

const Product* Store::WithID(const std::string& id) const {
    // Find changes nothing, so the cast is only there to share the search. The pointer holds until
    // the next Initialize rebuilds products_.
    return const_cast<Store*>(this)->Find(id);
}

const Product* Store::AwaitingAnswer() const {
    return asking_.empty() ? nullptr : WithID(asking_);
}

void Store::InitiatePurchase(const std::string& productId) {
    // Refusals are queued for one frame instead of being reported here, so the listener is not
    // called from inside InitiatePurchase.
    auto fail = [&](FailureReason reason) { due_.push_back({Due::Kind::Failed, productId, reason, 1, {}}); };
    const Product* product = Find(productId);
    // Only Paid entries count as in flight; a queued cancellation or refusal does not block a new
    // attempt.
    const bool inFlight = !asking_.empty() || std::any_of(due_.begin(), due_.end(), [](const Due& d) {
        return d.kind == Due::Kind::Paid;
    });
    // The first check that applies gives the reason: an owned product requested while another
    // payment is queued reports ExistingPurchasePending, not DuplicateTransaction.
    if (!initialized_) return fail(FailureReason::PurchasingUnavailable);
    if (product == nullptr || !product->availableToPurchase) return fail(FailureReason::ProductUnavailable);
    if (inFlight) return fail(FailureReason::ExistingPurchasePending);
    if (product->hasReceipt) return fail(FailureReason::DuplicateTransaction);
    if (answer_ == store::Answer::Ask) {
        asking_ = productId;
        return;
    }
    Resolve(productId, answer_);
}

void Store::Resolve(const std::string& productId, store::Answer answer) {
    switch (answer) {
        case store::Answer::Approve:
            due_.push_back(
                {Due::Kind::Paid, productId, FailureReason::PurchasingUnavailable, AnswerFrames, {}});
            break;
        case store::Answer::Cancel:
            due_.push_back({Due::Kind::Failed, productId, FailureReason::UserCancelled, AnswerFrames, {}});
            break;
        case store::Answer::Fail:
            due_.push_back({Due::Kind::Failed, productId, FailureReason::PaymentDeclined, AnswerFrames, {}});
            break;
        case store::Answer::Ask:
        case store::Answer::Never:
            // The store never answers; the game's own time-out has to end the wait.
            break;
    }
}

void Store::ConfirmPendingPurchase(const std::string& productId) {
    Product* product = Find(productId);
    const bool keep = product != nullptr && product->definition.type == ProductType::NonConsumable;
    receipts_.Complete(productId, keep);
    // A consumable ends up without a receipt and can be bought again; a non-consumable keeps its
    // receipt, and InitiatePurchase then refuses it.
    if (product != nullptr) product->hasReceipt = keep;
}

void Store::Update() {
    // The sheet comes before the countdown, so a Buy pressed here goes from 20 to 19 within this
    // same Update.
    if (!asking_.empty()) ShowSheet();
    // Deliver in order; a listener may start another purchase from its callback.
    std::vector<Due> ready;
    for (Due& due : due_)
        if (--due.framesLeft <= 0) ready.push_back(due);
    // Expired entries leave due_ before any callback runs. Listeners may add to or clear due_,
    // which would break a loop over it, so delivery works from the copies in ready.
    std::erase_if(due_, [](const Due& d) { return d.framesLeft <= 0; });
    for (const Due& due : ready)
        Deliver(due);
}

void Store::ShowSheet() {
    // Without an engine nothing can be drawn, and the purchase goes on waiting in asking_.
    if (!engine::Engine::HasCurrent()) return;
    const Product* product = Find(asking_);
    if (product == nullptr) {
        asking_.clear();
        return;
    }
    auto& ui = engine::ImmediateUi::Current();
    ui.Begin(SheetTitle);
    ui.Label(product->localizedTitle);
    ui.Label(product->localizedPriceString + "  (simulated: no money changes hands)");
    const bool buy = ui.Button(BuyButton);
    const bool cancel = ui.Button(CancelButton);
    ui.End();
    if (!buy && !cancel) return;
    // Resolve takes the id by reference, so it needs a copy that survives clearing asking_.
    const std::string id = asking_;
    asking_.clear();
    Resolve(id, buy ? store::Answer::Approve : store::Answer::Cancel);
}

void Store::Deliver(const Due& due) {
    if (listener_ == nullptr) return;
    if (due.kind == Due::Kind::Initialized) {
        if (products_.empty()) {
            // initialized_ stays false on this path, so later purchases fail with
            // PurchasingUnavailable.
            listener_->OnInitializeFailed("NoProductsAvailable");
            return;
        }
        initialized_ = true;
        // Purchases paid but not granted before the game last stopped come again.
        for (const Receipts::Record& record : receipts_.Pending())
            if (Find(record.productId) != nullptr)
                due_.push_back({Due::Kind::Paid, record.productId, FailureReason::PurchasingUnavailable, 1,
                                record.transactionId});
        // The pending purchases queued above have one frame left, so they arrive in the next
        // Update, after this call. A purchase started from this callback while one is queued is
        // refused as ExistingPurchasePending.
        listener_->OnInitialized();
        return;
    }
    Product* product = Find(due.productId);
    // Gives the failure callback a product carrying just the id when the catalogue does not have
    // it.
    Product unknown;
    unknown.definition.id = due.productId;
    if (due.kind == Due::Kind::Failed) {
        listener_->OnPurchaseFailed(product != nullptr ? *product : unknown, due.reason);
        return;
    }
    if (product == nullptr) return;
    const bool again = !due.transactionId.empty();
    const std::string transaction = again ? due.transactionId : NewTransactionId();
    // Recorded before the game is told, so a stop during the callback leaves a pending record to
    // deliver again. A repeated delivery already has its record and keeps its id.
    if (!again) receipts_.AddPending(due.productId, transaction);
    if (product->definition.type == ProductType::NonConsumable) product->hasReceipt = true;
    // The listener gets a copy, which stays valid even if its callback rebuilds products_.
    Product copy = *product;
    copy.transactionID = transaction;
    if (listener_->ProcessPurchase(copy)) ConfirmPendingPurchase(due.productId);
}

// The clock separates runs and the counter separates purchases within the same microsecond, as in
// T5000-1 and T5000-2.
std::string Store::NewTransactionId() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return "T" + std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(since).count()) + "-" +
           std::to_string(nextTransaction_++);
}

}  // namespace platform::store
