/*
 * Sells products without charging money, through a confirmation panel and the same events a store
 * would raise. InitiatePurchase opens the question and marks it in asking_, which allows one at a
 * time; Confirm or Cancel closes it and queues the outcome. A confirmed purchase is written to the
 * preferences before it is delivered, and its record is removed only once processPurchase accepts
 * it. Whatever remains is delivered again after the next successful Initialize.
 */
#include "services/local/local_store.h"

#include "i18n/texts.h"
#include "platform/log.h"
#include "services/local/service_panel.h"

namespace local_services {

LocalStore::LocalStore(platform::ServiceQueue& queue, platform::Preferences& pending, Titles titles)
    : queue_(queue), pending_(pending), titles_(std::move(titles)) {}

void LocalStore::Attach(platform::Scene& scene, platform::GameObject& overlay) {
    scene_ = &scene;
    overlay_ = &overlay;
}

void LocalStore::Initialize(const std::vector<std::string>& consumableIds,
                            platform::StoreEvents events) {
    events_ = std::move(events);
    for (const std::string& id : consumableIds) {
        // Filled in at once, so WithID finds products before the start has answered. Without a
        // titles function the id doubles as the title.
        products_[id] = {id, "local." + id, titles_ ? titles_(id) : id, true};
    }
    queue_.Post(
        [this] {
            if (!startFailure.empty()) {
                if (events_.initializeFailed) events_.initializeFailed(startFailure);
                return;
            }
            // Set before the event, so a handler may already start a purchase from inside it. A
            // failed start leaves it false and purchases stay ignored.
            started_ = true;
            if (events_.initialized) events_.initialized(*this);
            // Purchases paid but not confirmed before are delivered again now.
            for (const std::string& transaction : PendingTransactions()) {
                Deliver({pending_.GetString(kPendingPrefix + transaction), transaction});
            }
        },
        latencySeconds);
}

const platform::StoreProduct* LocalStore::WithID(std::string_view productId) const {
    const auto found = products_.find(productId);
    return found == products_.end() ? nullptr : &found->second;
}

void LocalStore::InitiatePurchase(std::string_view productId) {
    const platform::StoreProduct* product = WithID(productId);
    // Ignored without any event, unlike the refusal below, which is reported through
    // purchaseFailed.
    if (!started_ || product == nullptr) return;
    if (asking_) {
        const platform::StoreProduct failed = *product;
        queue_.Post([this, failed] {
            if (events_.purchaseFailed) events_.purchaseFailed(failed, "ExistingPurchasePending");
        });
        return;
    }
    asking_ = product->id;
    // The question stays open even with no panel to show it: Confirm and Cancel go by asking_
    // alone.
    if (scene_ == nullptr || !overlay_) return;
    panel_ = BuildPanel(*scene_, *overlay_, "StoreConfirm", i18n::Live("STORE"),
                        [titles = titles_, id = product->id] {
                            return i18n::Fill(
                                i18n::Tr("Buy {0}?\n(no money is charged: credits are virtual)"),
                                {titles ? titles(id) : id});
                        },
                        {{"StoreConfirmButton", "Images/UI/button_buy", [this] { Confirm(); }},
                         {"StoreCancelButton", "Images/UI/button_cancel", [this] { Cancel(); }}})
                 .root;
}

void LocalStore::Confirm() {
    if (!asking_) return;
    // Copied first, since ClosePanel resets asking_.
    const std::string productId = *asking_;
    ClosePanel();
    queue_.Post(
        [this, productId] {
            const platform::StoreProduct* product = WithID(productId);
            if (product == nullptr) return;
            // Checked before a number is taken, so a failed purchase leaves no trace in the save.
            if (!purchaseFailure.empty()) {
                if (events_.purchaseFailed) events_.purchaseFailed(*product, purchaseFailure);
                return;
            }
            // Numbered in the save, so no id comes back after a restart or a clock change.
            const std::int32_t number = pending_.GetInt(kLastTransactionKey) + 1;
            const std::string transaction = "local-" + std::to_string(number);
            {
                // Number and record are saved together: after 7 comes "local-8", and no later
                // purchase can reuse that id and overwrite its record. The block ends before
                // Deliver, so a crash during delivery still finds the purchase pending.
                platform::PreferencesTransaction paid(pending_);
                pending_.SetInt(kLastTransactionKey, number);
                pending_.SetString(kPendingPrefix + transaction, productId);
            }
            const platform::StorePurchase purchase{productId, transaction};
            Deliver(purchase);
            // Repeats the same transaction id, even if the first delivery was confirmed, so
            // processPurchase has to recognise one it has already paid.
            if (deliverTwice) queue_.Post([this, purchase] { Deliver(purchase); }, latencySeconds);
        },
        latencySeconds);
}

void LocalStore::Cancel() {
    if (!asking_) return;
    const std::string productId = *asking_;
    ClosePanel();
    queue_.Post([this, productId] {
        const platform::StoreProduct* product = WithID(productId);
        if (product != nullptr && events_.purchaseFailed)
            events_.purchaseFailed(*product, "UserCancelled");
    });
}

void LocalStore::ConfirmPendingPurchase(std::string_view transactionId) {
    pending_.DeleteKey(kPendingPrefix + std::string(transactionId));
}

// Returns a separate list of ids with the prefix cut off, so the loop in Initialize can go on
// while Deliver deletes the keys behind it.
std::vector<std::string> LocalStore::PendingTransactions() const {
    std::vector<std::string> transactions;
    for (const std::string& key : pending_.Keys()) {
        if (key.compare(0, kPendingPrefix.size(), kPendingPrefix) == 0)
            transactions.push_back(key.substr(kPendingPrefix.size()));
    }
    return transactions;
}

void LocalStore::Deliver(const platform::StorePurchase& purchase) {
    // With no handler set, or one that returns false, the record is kept. Confirming comes after
    // the handler, so a crash between the two delivers the purchase again instead of losing it.
    const bool complete = events_.processPurchase && events_.processPurchase(purchase);
    if (complete) {
        ConfirmPendingPurchase(purchase.transactionId);
    } else {
        platform::Log("store: purchase ", purchase.transactionId, " stays pending");
    }
}

void LocalStore::ClosePanel() {
    // Frees the store for the next purchase, even while the answer to this one is still queued.
    asking_.reset();
    if (panel_ && scene_ != nullptr) scene_->Destroy(*panel_);
    panel_.reset();
}

}  // namespace local_services
