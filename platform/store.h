// The in-app store: products registered by id, a purchase started by id, and the store's
// answers (ready, failed, purchase done, purchase failed), which arrive later, on the frame
// loop. A purchase stays pending, and is delivered again, until it is confirmed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct StoreProduct {
    std::string id;               // the game's id ("gold2")
    std::string storeSpecificId;  // the id in the store's own catalogue
    std::string title;            // as the store lists it ("12,500 credits")
    bool availableToPurchase = false;
};

struct StorePurchase {
    std::string productId;
    std::string transactionId;  // the same on every delivery of one purchase
};

class StoreController {
public:
    StoreController() = default;
    StoreController(const StoreController&) = delete;
    StoreController& operator=(const StoreController&) = delete;
    virtual ~StoreController() = default;

    // The registered product with this id, or none.
    virtual const StoreProduct* WithID(std::string_view productId) const = 0;
    virtual void InitiatePurchase(std::string_view productId) = 0;
    // Settles a purchase that was left pending; until then the store delivers it again.
    virtual void ConfirmPendingPurchase(std::string_view transactionId) = 0;
};

struct StoreEvents {
    std::function<void(StoreController& controller)> initialized;
    std::function<void(std::string_view reason)> initializeFailed;
    // True: the purchase is complete and the store forgets it. False: keep it pending.
    std::function<bool(const StorePurchase& purchase)> processPurchase;
    std::function<void(const StoreProduct& product, std::string_view reason)> purchaseFailed;
};

class StoreService {
public:
    StoreService() = default;
    StoreService(const StoreService&) = delete;
    StoreService& operator=(const StoreService&) = delete;
    virtual ~StoreService() = default;

    // Registers the consumable products and starts the store; it answers with `initialized`
    // or `initializeFailed`, later.
    virtual void Initialize(const std::vector<std::string>& consumableIds, StoreEvents events) = 0;
};

}  // namespace platform
