// Builds the shell's part of the one scene: the menu screen under the games, the game
// screens in menu order, and over them the shell bar (menu, help, sound and settings buttons),
// the help panel and the settings panel; then wires MainMenuManager, AudioManager and InfoPanel
// together.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/http.h"
#include "platform/leaderboard.h"
#include "platform/scene.h"

class AudioManager;
class InfoPanel;
class MainMenuManager;
class NotificationManager;
class SessionClock;

namespace shell {

struct GameScreen {
    std::string title;       // shown under its carousel card
    std::string cardSprite;  // the carousel card picture
    // Builds the screen under `parent` and returns its root; empty for a game not built yet,
    // which gets an inactive stand-in screen and no carousel card.
    std::function<platform::GameObject&(platform::Scene&, platform::GameObject& parent)> build;
    // How much of the files the screen draws is in, 0 to 1 (a page brings them while the menu
    // shows; the table opens once they are in); empty when they are there from the start.
    std::function<float()> filesArrived = {};
};

struct Shell {
    MainMenuManager& menu;
    AudioManager& audio;
    InfoPanel& info;
    SessionClock& clock;
    // What shows over every screen, the services' banner included: the app raises them to
    // the top once everything is built.
    platform::GameObject& historyPage;  // the menu's
    platform::GameObject& settings;     // the settings panel
    platform::GameObject& reminder;
};

// `root` is the UI root (the canvas object). The games are built in the order given. `ads`
// (may be none) shows the banner while the menu is open.
Shell BuildShell(platform::Scene& scene, platform::GameObject& root,
                 const std::vector<GameScreen>& games, platform::BannerAds* ads);

struct NotificationSetup {
    platform::HttpClient* http = nullptr;
    platform::LeaderboardService* leaderboard = nullptr;
    std::string timeService;  // scheme://host[:port] of the world-time service
};

// The notification manager and its popup template; popups appear over everything under `root`.
NotificationManager& BuildNotifications(platform::Scene& scene, platform::GameObject& root,
                                        const NotificationSetup& setup);

}  // namespace shell
