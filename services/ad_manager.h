// The banner at the bottom of the menu and the rewarded video that pays 1000 credits. The
// banner is visible exactly while the menu is shown; a video is requested at start and again
// after each paid reward.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ads.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/ui.h"

class MainMenuManager;

class AdManager : public platform::Component, public platform::BannerAds {
public:
    static constexpr std::int32_t kVideoReward = 1000;

    // Scene data.
    platform::AdsService* ads = nullptr;
    std::string appId;
    std::string bannerUnitId;
    std::string rewardedUnitId;
    platform::Ref<MainMenuManager> menu;
    platform::Ref<platform::Text> budget;  // carries a counter roll-up

    std::unique_ptr<platform::BannerView> bannerView;
    platform::RewardedVideo* rewardBasedVideo = nullptr;

    // Before the first frame: starts the service, asks for a banner and a video.
    void Start() override;
    // Every frame: the banner shows exactly while the menu does.
    void Update() override;

    void RequestBanner();
    void RequestRewarded();
    void SetBanner(bool mode) override;
    void ShowRewarded();
    // A video is loaded: ShowRewarded would play it now.
    bool VideoReady() const { return rewardBasedVideo != nullptr && rewardBasedVideo->IsLoaded(); }
    void HandleRewardBasedVideoRewarded(std::string_view type, double amount);

private:
    bool MenuShown() const;
};
