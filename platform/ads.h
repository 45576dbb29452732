// The advertising service: a banner at the bottom of the screen and rewarded videos. Loads
// answer later, on the frame loop, through the events the caller sets.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class BannerView {
public:
    BannerView() = default;
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;
    virtual ~BannerView() = default;

    virtual void LoadAd() = 0;  // a default request
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsShown() const = 0;

    std::function<void()> onAdLoaded;
};

class RewardedVideo {
public:
    RewardedVideo() = default;
    RewardedVideo(const RewardedVideo&) = delete;
    RewardedVideo& operator=(const RewardedVideo&) = delete;
    virtual ~RewardedVideo() = default;

    virtual void LoadAd(std::string_view unitId) = 0;  // a default request
    virtual bool IsLoaded() const = 0;
    // Plays the loaded video; nothing while none is loaded. Playing uses the video up.
    virtual void Show() = 0;

    // The player watched to the end: the reward's kind and amount as the ad unit names them.
    std::function<void(std::string_view type, double amount)> onUserEarnedReward;
};

class AdsService {
public:
    AdsService() = default;
    AdsService(const AdsService&) = delete;
    AdsService& operator=(const AdsService&) = delete;
    virtual ~AdsService() = default;

    virtual void Initialize(std::string_view appId) = 0;
    // A banner of the service's standard size at the bottom of the screen, not yet loaded.
    virtual std::unique_ptr<BannerView> CreateBanner(std::string_view unitId) = 0;
    // The one rewarded-video instance of the service.
    virtual RewardedVideo& Rewarded() = 0;
};

// The banner as the main menu sees it: shown while the menu is open, hidden while a game is.
// The ads manager implements it over the ads service.
class BannerAds {
public:
    BannerAds() = default;
    BannerAds(const BannerAds&) = delete;
    BannerAds& operator=(const BannerAds&) = delete;
    virtual ~BannerAds() = default;
    virtual void SetBanner(bool mode) = 0;  // show (true) or hide (false)
};

// Opens a web page in the system's browser; false when that could not be started.
using UrlOpener = std::function<bool(const std::string& url)>;

}  // namespace platform
