#pragma once
// What the purchasing service knows about one product: how the game registered it and what the store says
// about it now (for sale, owned, its price text in the player's currency).
#include <string>

namespace platform::store {

enum class ProductType { Consumable, NonConsumable };

// One product the game registers when it initialises the store.
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct Product {
    ProductDefinition definition;
    // Listed by the store but not offered for sale when false.
    bool availableToPurchase = false;
    // A non-consumable the player owns. Consumables hold no receipt once the game has granted them.
    bool hasReceipt = false;
    std::string localizedPriceString;
    std::string localizedTitle;
    // The transaction being delivered to the game. A purchase left pending when the game stopped comes again
    // with the same id, so that the game can tell one it has already granted.
    std::string transactionID;

    const std::string& id() const { return definition.id; }
};

// Why a purchase did not go through.
enum class FailureReason {
    PurchasingUnavailable,
    ProductUnavailable,
    ExistingPurchasePending,
    DuplicateTransaction,
    UserCancelled,
    PaymentDeclined,
};

const char* ToString(FailureReason reason);

}  // namespace platform::store
