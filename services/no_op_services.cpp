/*
 * Apart from the log line no state is kept and no callback is raised, so a caller that requests a
 * rewarded video sees IsRewardedLoaded stay false however long it waits.
 */
#include "services/no_op_services.h"

#include "platform/log.h"

namespace services {

void NoOpAds::SetBanner(bool mode) {
    platform::Log("ads: no ads service; banner ", mode ? "show" : "hide", " skipped");
}
void NoOpAds::RequestRewarded() {
    platform::Log("ads: no ads service; rewarded video request skipped");
}
void NoOpAds::ShowRewarded() {
    platform::Log("ads: no ads service; no rewarded video to show");
}

void NoOpStore::InitializePurchasing() {
    platform::Log("store: no store service; purchasing not started");
}
void NoOpStore::BuyProductID(std::string_view productId) {
    platform::Log("store: no store service; purchase of ", productId, " skipped");
}

}  // namespace services
