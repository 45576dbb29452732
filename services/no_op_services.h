// Stand-ins while no ads or store service is connected: each call does nothing but say so in
// one log line, so a run's log shows where the services would have acted.
#pragma once

#include <string_view>

#include "services/ads.h"
#include "services/store.h"

namespace services {

class NoOpAds final : public BannerAds, public RewardedAds {
public:
    void SetBanner(bool mode) override;
    void RequestRewarded() override;
    bool IsRewardedLoaded() const override { return false; }
    void ShowRewarded() override;
};

class NoOpStore final : public Store {
public:
    void InitializePurchasing() override;
    void BuyProductID(std::string_view productId) override;
};

}  // namespace services
