// Ads for a game with no ads account: the banner is a strip of the game's own at the bottom of
// the screen, the rewarded "video" a countdown panel that pays when it runs out and pays
// nothing when the player closes it early. Loads answer on later frames and can fail.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ads.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/service_queue.h"
#include "platform/ui.h"

namespace local_services {

class LocalAds;

class LocalBanner final : public platform::BannerView {
public:
    LocalBanner(LocalAds& ads, std::string unitId) : ads_(ads), unitId_(std::move(unitId)) {}
    ~LocalBanner() override;
    void LoadAd() override;
    void Show() override;
    void Hide() override;
    bool IsShown() const override { return banner_ && banner_->activeSelf(); }

private:
    LocalAds& ads_;
    std::string unitId_;
    platform::Ref<platform::GameObject> banner_;              // built when the load succeeds
    std::shared_ptr<char> alive_ = std::make_shared<char>();  // answers check it first
};

class LocalRewardedVideo final : public platform::RewardedVideo {
public:
    explicit LocalRewardedVideo(LocalAds& ads) : ads_(ads) {}
    void LoadAd(std::string_view unitId) override;
    bool IsLoaded() const override { return loaded_; }
    void Show() override;
    bool Playing() const { return static_cast<bool>(panel_); }
    void Close();  // the panel's close button: ends the video without a reward

private:
    void Finished();

    LocalAds& ads_;
    bool loading_ = false;
    bool loaded_ = false;
    platform::Ref<platform::GameObject> panel_;
};

class LocalAds final : public platform::AdsService {
public:
    explicit LocalAds(platform::ServiceQueue& queue) : queue_(queue), rewarded_(*this) {}

    // Where the banner and the video panel are built.
    void Attach(platform::Scene& scene, platform::GameObject& overlay);

    float latencySeconds = 0.5f;
    float videoSeconds = 5.0f;
    bool failLoads = false;  // every banner and video load fails

    void Initialize(std::string_view appId) override;
    std::unique_ptr<platform::BannerView> CreateBanner(std::string_view unitId) override;
    platform::RewardedVideo& Rewarded() override { return rewarded_; }
    LocalRewardedVideo& video() { return rewarded_; }

private:
    friend class LocalBanner;
    friend class LocalRewardedVideo;

    platform::ServiceQueue& queue_;
    platform::Scene* scene_ = nullptr;
    platform::Ref<platform::GameObject> overlay_;
    LocalRewardedVideo rewarded_;
};

// Counts the video down on its panel, once per frame, and ends it at zero.
class VideoCountdown : public platform::Component {
public:
    float remaining = 0;
    platform::Ref<platform::Text> label;
    std::function<void()> finished;
    void Update() override;
};

}  // namespace local_services
