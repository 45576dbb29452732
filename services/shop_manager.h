// Sells the credit packs through the in-app store. A pack's credits are written, together with
// the mark that this purchase was credited, before the store is told the purchase is complete,
// so a crash cannot lose a paid pack and a purchase the store delivers twice pays once.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ads.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/store.h"

class AdManager;
class MainMenuManager;

class ShopManager : public platform::Component {
public:
    static inline const std::string gold1 = "gold1";
    static inline const std::string gold2 = "gold2";
    static inline const std::string gold3 = "gold3";
    static inline const std::string gold4 = "gold4";  // registered, sold by no option
    static inline const std::string gold5 = "gold5";

    struct Pack {
        const std::string* productId;
        std::int32_t option;   // BuyGold(option); 0: no option buys it
        std::int32_t credits;  // credited on purchase
    };
    static const std::array<Pack, 5> kPacks;
    // A pack's credits as the store lists them: "12,500".
    static std::string CreditsText(std::int32_t credits);
    // Where a credited purchase is marked, by the store's transaction id.
    static inline const std::string kCreditedPrefix = "StorePurchase:";

    // Scene data.
    platform::Ref<MainMenuManager> menu;
    platform::Ref<AdManager> adManager;
    platform::StoreService* store = nullptr;
    platform::UrlOpener urlOpener;
    // Tells the player what a purchase added ("12,500 credits added"), wherever they are.
    std::function<void(const std::string&)> announce;

    // Before the first frame: starts the store unless it is started.
    void Start() override;

    void InitializePurchasing();
    bool IsInitialized() const { return storeController_ != nullptr; }
    void BuyGold(std::int32_t opt);
    void BuyProductID(std::string_view productId);
    void RedeemCredits(std::int32_t ammount);
    void RequestAd();
    void openURL(const std::string& URL);

    // The store's notifications.
    void OnInitialized(platform::StoreController& controller);
    void OnInitializeFailed(std::string_view reason);
    // True when the purchase may be reported complete.
    bool ProcessPurchase(const platform::StorePurchase& purchase);
    void OnPurchaseFailed(const platform::StoreProduct& product, std::string_view reason);

private:
    platform::StoreController* storeController_ = nullptr;
    bool starting_ = false;
};
