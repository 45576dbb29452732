/*
 * Connects the ads service to the menu and the player's budget. Start creates the banner and hooks
 * the reward callback before it requests a video. From then on the per-frame update drives the
 * banner's visibility, and an earned reward flows into the budget, the counters on screen and the
 * next video request.
 */
#include "services/ad_manager.h"

#include "platform/log.h"
#include "profile/user.h"
#include "shell/main_menu_manager.h"
#include "table/ammount_frame_update.h"
#include "table/top_bar_owner.h"

void AdManager::Start() {
    if (ads == nullptr) {
        platform::Log("ads: no ads service");
        return;
    }
    ads->Initialize(appId);
    rewardBasedVideo = &ads->Rewarded();
    platform::Ref<AdManager> self(this);
    rewardBasedVideo->onUserEarnedReward = [self](std::string_view type, double amount) {
        if (self) self->HandleRewardBasedVideoRewarded(type, amount);
    };
    RequestBanner();
    RequestRewarded();
    SetBanner(MenuShown());
}

void AdManager::Update() {
    if (bannerView) SetBanner(MenuShown());
}

void AdManager::RequestBanner() {
    if (ads == nullptr) return;
    bannerView = ads->CreateBanner(bannerUnitId);
    platform::Ref<AdManager> self(this);
    // A banner that finishes loading while a game is open stays hidden.
    bannerView->onAdLoaded = [self] {
        if (self) self->SetBanner(self->MenuShown());
    };
    bannerView->LoadAd();
}

void AdManager::RequestRewarded() {
    if (rewardBasedVideo != nullptr) rewardBasedVideo->LoadAd(rewardedUnitId);
}

void AdManager::SetBanner(bool mode) {
    if (!bannerView) return;
    if (mode) {
        bannerView->Show();
    } else {
        bannerView->Hide();
    }
}

void AdManager::ShowRewarded() {
    if (rewardBasedVideo != nullptr && rewardBasedVideo->IsLoaded()) rewardBasedVideo->Show();
}

void AdManager::HandleRewardBasedVideoRewarded(std::string_view type, double amount) {
    // The type and amount reported by the service are only logged; the payout is kVideoReward.
    platform::Log("ads: rewarded video watched (", type, " ", amount, "); +", kVideoReward);
    User& user = User::GetInstance();
    user.AddBudget(kVideoReward);
    // AddBudget comes first, so the roll-up ends at the new budget.
    RollFromShown(budget.get(), user.Budget());
    RefreshTopBars(scene());
    RequestRewarded();
}

bool AdManager::MenuShown() const {
    // With no menu set, the banner may show; otherwise -1 means that no game is open.
    return !menu || menu->currentGameID == -1;
}
