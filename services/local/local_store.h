// The store of a game with no store account: it behaves as a real one does (answers arrive on
// later frames, purchases stay pending until confirmed and are delivered again at the next
// start, failures happen) and asks the player itself, on its own panel, to confirm a purchase.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/preferences.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/service_queue.h"
#include "platform/store.h"

namespace local_services {

class LocalStore final : public platform::StoreService, public platform::StoreController {
public:
    // `titles`: the title the panel shows of a product id ("12,500 credits"), asked again
    // whenever the panel's words are (in the spoken language). Unconfirmed purchases are kept
    // in `pending` so a restart delivers them again.
    using Titles = std::function<std::string(const std::string& id)>;
    LocalStore(platform::ServiceQueue& queue, platform::Preferences& pending, Titles titles);

    // Where the confirmation panel is built; without it a purchase waits for Confirm/Cancel.
    void Attach(platform::Scene& scene, platform::GameObject& overlay);

    // How the store behaves (tests, and the settings of a demo run).
    float latencySeconds = 0.3f;
    std::string startFailure;     // non-empty: starting fails with this reason
    std::string purchaseFailure;  // non-empty: every confirmed purchase fails with it
    bool deliverTwice = false;    // each purchase is delivered a second time, as stores may

    void Initialize(const std::vector<std::string>& consumableIds,
                    platform::StoreEvents events) override;
    const platform::StoreProduct* WithID(std::string_view productId) const override;
    void InitiatePurchase(std::string_view productId) override;
    void ConfirmPendingPurchase(std::string_view transactionId) override;

    // The panel's buttons.
    void Confirm();
    void Cancel();
    bool Asking() const { return asking_.has_value(); }
    std::vector<std::string> PendingTransactions() const;

    static inline const std::string kPendingPrefix = "LocalStorePending:";
    static inline const std::string kLastTransactionKey = "LocalStoreLastTransaction";

private:
    void Deliver(const platform::StorePurchase& purchase);
    void ClosePanel();

    platform::ServiceQueue& queue_;
    platform::Preferences& pending_;
    Titles titles_;
    std::map<std::string, platform::StoreProduct, std::less<>> products_;
    platform::StoreEvents events_;
    bool started_ = false;
    std::optional<std::string> asking_;  // the product the panel asks about
    platform::Scene* scene_ = nullptr;
    platform::Ref<platform::GameObject> overlay_;
    platform::Ref<platform::GameObject> panel_;
};

}  // namespace local_services
