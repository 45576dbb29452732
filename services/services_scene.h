// Builds the services' part of the menu: the credits box, the store, video and leaderboard
// buttons, the store panel with its four packs, and the overlay the local services draw their
// banner and panels on; then wires ShopManager, AdManager and ACVManager to the services.
#pragma once

#include <string>
#include <string_view>

#include "platform/ads.h"
#include "platform/leaderboard.h"
#include "platform/scene.h"
#include "platform/service_queue.h"
#include "platform/store.h"

class ACVManager;
class AdManager;
class AudioManager;
class MainMenuManager;
class ShopManager;

namespace services {

inline constexpr std::string_view kStoreVideoButtonName = "StoreVideoButton";

struct ServiceSetup {
    platform::StoreService& store;
    platform::AdsService& ads;
    platform::LeaderboardService& leaderboard;
    platform::ServiceQueue& queue;  // pumped every frame from here on
    platform::UrlOpener urlOpener;
    std::string adsAppId;
    std::string bannerUnitId;
    std::string rewardedUnitId;
};

struct Services {
    ShopManager& shop;
    AdManager& ads;
    ACVManager& leaderboard;
    platform::GameObject& overlay;  // drawn over every screen: banner and service panels
};

// The credits box and the buttons go on the menu's own screen; the panels under `root`.
Services BuildServices(platform::Scene& scene, platform::GameObject& root, MainMenuManager& menu,
                       AudioManager& audio, const ServiceSetup& setup);

}  // namespace services
