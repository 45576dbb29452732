/*
 * Serves banners and rewarded videos out of the game's own scene objects. A load is posted to the
 * service queue and answers after latencySeconds, failing if failLoads is set by then. A
 * successful banner load builds a hidden strip; a video load only sets a flag, which Show spends
 * on a countdown panel. Attach supplies the scene and overlay for both: without them nothing is
 * built, yet loads still succeed and a shown video still pays.
 */
#include "services/local/local_ads.h"

#include <cmath>

#include "i18n/texts.h"
#include "platform/log.h"
#include "services/local/service_panel.h"
#include "table/ui_parts.h"

namespace local_services {

void LocalAds::Attach(platform::Scene& scene, platform::GameObject& overlay) {
    scene_ = &scene;
    overlay_ = &overlay;
}

void LocalAds::Initialize(std::string_view appId) {
    platform::Log("ads: local ads started for application '", appId, "'");
}

std::unique_ptr<platform::BannerView> LocalAds::CreateBanner(std::string_view unitId) {
    return std::make_unique<LocalBanner>(*this, std::string(unitId));
}

LocalBanner::~LocalBanner() {
    // The service may be gone already; the banner's own scene is asked, if it still has it.
    if (banner_) banner_->scene().Destroy(*banner_);
}

void LocalBanner::LoadAd() {
    // The banner may be dropped before its answer comes; the answer then finds nothing.
    ads_.queue_.Post(
        [this, alive = std::weak_ptr<char>(alive_)] {
            // Has to come before any member is touched: once the banner is destroyed, the captured
            // this is dangling and only the weak_ptr can tell.
            if (alive.expired()) return;
            if (ads_.failLoads) {
                platform::Log("ads: banner '", unitId_, "' failed to load: no fill");
                return;
            }
            if (ads_.scene_ != nullptr && ads_.overlay_ && !banner_) {
                using namespace table_ui;
                platform::GameObject& strip =
                    Picture(*ads_.scene_, *ads_.overlay_, "Banner", "", {0, -490}, {960, 100},
                            {0.08f, 0.07f, 0.12f, 0.92f})
                        .gameObject();
                Label(*ads_.scene_, strip, "BannerText", i18n::Live("Your advert here"), {-80, 0},
                      {640, 60}, 38, kGold);
                platform::GameObject& tag =
                    Label(*ads_.scene_, strip, "BannerTag", i18n::Live("AD"), {420, 0}, {80, 50},
                          28, kCaption)
                        .gameObject();
                // Along the bottom edge of the window, clear of a phone's rounded corners.
                strip.localPosition.y = 50;
                strip.anchor = platform::Anchor::At(platform::window::kBottom);
                platform::OnPhone(tag, {.fontSize = 32});
                // Loading leaves the strip hidden. A Show made before this point found no strip
                // and is not remembered, so it has to be called again after the load.
                strip.SetActive(false);
                banner_ = &strip;
            }
            if (onAdLoaded) onAdLoaded();
        },
        ads_.latencySeconds);
}

void LocalBanner::Show() {
    if (banner_) banner_->SetActive(true);
}

void LocalBanner::Hide() {
    if (banner_) banner_->SetActive(false);
}

void LocalRewardedVideo::LoadAd(std::string_view unitId) {
    if (loaded_ || loading_) return;
    loading_ = true;
    ads_.queue_.Post(
        [this, unit = std::string(unitId)] {
            // Cleared on failure too, or LoadAd would turn away every later request.
            loading_ = false;
            if (ads_.failLoads) {
                platform::Log("ads: rewarded video '", unit, "' failed to load: no fill");
                return;
            }
            loaded_ = true;
        },
        ads_.latencySeconds);
}

void LocalRewardedVideo::Show() {
    // Both tests are needed: the next video may be loaded while one plays, and showing it then
    // would replace the panel still counting down.
    if (!loaded_ || panel_) return;
    loaded_ = false;  // a video plays once
    if (ads_.scene_ == nullptr || !ads_.overlay_) {
        Finished();
        return;
    }
    Panel panel = BuildPanel(*ads_.scene_, *ads_.overlay_, "RewardedVideo", i18n::Live("VIDEO"),
                             platform::Words{}, {}, {900, 520});
    using namespace table_ui;
    PictureButton(*ads_.scene_, *panel.window, "VideoCloseButton", "Images/UI/button_close",
                  {405, 215}, {90, 90}, [this] { Close(); });
    auto& countdown = panel.root->AddComponent<VideoCountdown>();
    countdown.remaining = ads_.videoSeconds;
    countdown.label = panel.message;
    countdown.finished = [this] { Finished(); };
    panel_ = panel.root;
}

void LocalRewardedVideo::Close() {
    if (!panel_) return;
    platform::Log("ads: rewarded video closed early; no reward");
    ads_.scene_->Destroy(*panel_);
    panel_.reset();
}

// Reached from the countdown at zero, or straight from Show when there is no scene, in which case
// panel_ is empty.
void LocalRewardedVideo::Finished() {
    if (panel_) ads_.scene_->Destroy(*panel_);
    panel_.reset();
    // The reward event comes from the service, a frame later, as a real one's would.
    ads_.queue_.Post([this] {
        if (onUserEarnedReward) onUserEarnedReward("credits", 1000);
    });
}

void VideoCountdown::Update() {
    remaining -= time().deltaTime;
    if (label) {
        // Rounds up, so 4.2 seconds left reads 5 and 0.3 reads 1; a long frame that overshoots
        // zero reads 0, not a negative number.
        const int seconds = static_cast<int>(std::ceil(std::max(remaining, 0.0f)));
        label->Say([seconds] {
            return i18n::Fill(i18n::Tr("Your advert plays here\nReward in {0} s"),
                              {std::to_string(seconds)});
        });
    }
    if (remaining <= 0 && finished) {
        // Runs from a local because the callback destroys the panel this component sits on;
        // emptying the member first keeps a further Update from paying twice.
        auto done = std::move(finished);
        finished = nullptr;
        done();
    }
}

}  // namespace local_services
