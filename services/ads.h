// The advertising service as the shell sees it: a banner shown while the menu is open and a
// rewarded video. The networked service plugs in behind these interfaces.
#pragma once

namespace services {

class BannerAds {
public:
    BannerAds() = default;
    BannerAds(const BannerAds&) = delete;
    BannerAds& operator=(const BannerAds&) = delete;
    virtual ~BannerAds() = default;
    virtual void SetBanner(bool mode) = 0;  // show (true) or hide (false)
};

class RewardedAds {
public:
    RewardedAds() = default;
    RewardedAds(const RewardedAds&) = delete;
    RewardedAds& operator=(const RewardedAds&) = delete;
    virtual ~RewardedAds() = default;
    virtual void RequestRewarded() = 0;
    virtual bool IsRewardedLoaded() const = 0;
    virtual void ShowRewarded() = 0;  // nothing while no video is loaded
};

}  // namespace services
