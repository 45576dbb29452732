/*
 * Registers the packs with the store, passes BUY presses on and pays out what the store reports. A
 * press only starts a purchase: BuyGold finds the product id, BuyProductID hands it to the
 * controller, and credits come later through ProcessPurchase, whose result tells the store whether
 * the purchase is finished. storeController_ and starting_ hold the start-up state: ready, under
 * way, or, with neither set, free to try again.
 */
#include "services/shop_manager.h"

#include <vector>

#include "platform/log.h"
#include "platform/preferences.h"
#include "profile/user.h"
#include "services/ad_manager.h"
#include "table/table_texts.h"
#include "table/top_bar_owner.h"

// The option is not the position: gold5 stands fifth but is sold by BuyGold(4), for 120000
// credits.
const std::array<ShopManager::Pack, 5> ShopManager::kPacks{{
    {&gold1, 1, 2500},
    {&gold2, 2, 12500},
    {&gold3, 3, 55000},
    {&gold4, 0, 0},
    {&gold5, 4, 120000},
}};

std::string ShopManager::CreditsText(std::int32_t credits) {
    return table_texts::Grouped(credits);
}

void ShopManager::Start() {
    if (storeController_ == nullptr) InitializePurchasing();
}

void ShopManager::InitializePurchasing() {
    // One start at a time. A failed start clears starting_, so a later call may try again.
    if (IsInitialized() || starting_) return;
    if (store == nullptr) {
        platform::Log("OnInitializeFailed InitializationFailureReason:", "no store service");
        return;
    }
    std::vector<std::string> products;
    products.reserve(kPacks.size());
    for (const Pack& pack : kPacks)
        products.push_back(*pack.productId);
    // Set before Initialize, so that if the store answers inside the call, the handler's reset to
    // false is the last write and the flag does not stick.
    starting_ = true;
    // The store answers later; a shop that is gone by then hears nothing.
    platform::Ref<ShopManager> self(this);
    platform::StoreEvents events;
    events.initialized = [self](platform::StoreController& controller) {
        if (self) self->OnInitialized(controller);
    };
    events.initializeFailed = [self](std::string_view reason) {
        if (self) self->OnInitializeFailed(reason);
    };
    events.processPurchase = [self](const platform::StorePurchase& purchase) {
        return self ? self->ProcessPurchase(purchase) : false;  // pending until a shop takes it
    };
    events.purchaseFailed = [self](const platform::StoreProduct& product, std::string_view reason) {
        if (self) self->OnPurchaseFailed(product, reason);
    };
    store->Initialize(products, std::move(events));
}

void ShopManager::BuyGold(std::int32_t opt) {
    // Needed because 0 is a real value in the table: without this test BuyGold(0) would match
    // gold4. An option with no pack, such as 5, falls through the loop and buys nothing.
    if (opt < 1) return;
    for (const Pack& pack : kPacks) {
        if (pack.option == opt) {
            BuyProductID(*pack.productId);
            return;
        }
    }
}

void ShopManager::BuyProductID(std::string_view productId) {
    if (!IsInitialized()) {
        platform::Log("BuyProductID FAIL. Not initialized.");
        return;
    }
    // The test above guarantees the controller here. The store can still lack the product or
    // refuse to sell it, so both are checked.
    const platform::StoreProduct* product = storeController_->WithID(productId);
    if (product == nullptr || !product->availableToPurchase) {
        platform::Log(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available "
            "for purchase");
        return;
    }
    platform::Log("Purchasing product asychronously: '", product->id, "'");
    storeController_->InitiatePurchase(product->id);
}

// Adds without asking whether the purchase was paid before; ProcessPurchase checks that first.
void ShopManager::RedeemCredits(std::int32_t ammount) {
    User::GetInstance().AddBudget(ammount);
    RefreshTopBars(scene());
}

void ShopManager::RequestAd() {
    if (adManager) adManager->ShowRewarded();
}

void ShopManager::openURL(const std::string& URL) {
    if (urlOpener) urlOpener(URL);
}

void ShopManager::OnInitialized(platform::StoreController& controller) {
    platform::Log("store: ready; its products are registered");
    // Kept by address and not owned; from here on IsInitialized is true.
    storeController_ = &controller;
    starting_ = false;
}

void ShopManager::OnInitializeFailed(std::string_view reason) {
    platform::Log("OnInitializeFailed InitializationFailureReason:", reason);
    starting_ = false;
}

bool ShopManager::ProcessPurchase(const platform::StorePurchase& purchase) {
    User& user = User::GetInstance();
    platform::Preferences& prefs = user.Store();
    const std::string mark = kCreditedPrefix + purchase.transactionId;
    // Without a transaction id the key would be the bare prefix, shared by all such purchases, and
    // the second would pass for a repeat. They are therefore neither looked up nor marked.
    if (!purchase.transactionId.empty() && prefs.HasKey(mark)) {
        platform::Log("store: purchase ", purchase.transactionId, " of ", purchase.productId,
                      " was credited before; completed again without credits");
        return true;
    }
    // Asked before anything is added, so a store already known to refuse writes does not get
    // credits it cannot keep.
    if (user.SaveFailed()) {
        platform::Log("store: the save takes no writes; purchase ", purchase.transactionId,
                      " stays pending");
        return false;
    }
    // Declared outside the block because the block's end closes the transaction, and only then can
    // SaveFailed tell whether the write lasted. For gold2 it ends at 12500, the amount announced.
    std::int32_t credited = 0;
    {
        // The credits and the mark land together or not at all.
        platform::PreferencesTransaction settle(prefs);
        for (const Pack& pack : kPacks) {
            if (purchase.productId == *pack.productId && pack.credits != 0) {
                RedeemCredits(pack.credits);
                credited += pack.credits;
            }
        }
        if (!purchase.transactionId.empty()) prefs.SetInt(mark, 1);
    }
    // A write that did not last leaves the purchase pending, to be delivered again.
    if (user.SaveFailed()) return false;
    // Comes after the second SaveFailed test, so the player is not told of credits that were not
    // saved.
    if (credited > 0 && announce) announce(table_texts::CreditsAdded(credited));
    return true;
}

void ShopManager::OnPurchaseFailed(const platform::StoreProduct& product, std::string_view reason) {
    platform::Log("OnPurchaseFailed: FAIL. Product: '", product.storeSpecificId,
                  "', PurchaseFailureReason: ", reason);
}
