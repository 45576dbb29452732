// menu-snapshot OUT.png [menu|store|confirm|video|leaderboard|bonus] [--window WxH]
// Opens the menu headless over an in-memory profile, taps its way to the asked-for panel and
// writes that frame as a PNG.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/casino_app.h"
#include "platform/driver.h"
#include "platform/headless/headless_driver.h"
#include "platform/log.h"
#include "platform/memory_preferences.h"
#include "platform/scene.h"
#include "platform/screen_rect.h"
#include "platform/seed_source.h"
#include "profile/user.h"
#include "shell/notification_manager.h"

// Returns 2 without an output path, 1 when the loop does not open or the PNG is not saved, and 0
// otherwise. A tap whose target is not found only prints a message, so a frame is still written
// and the exit code does not show it.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: menu-snapshot OUT.png "
                     "[menu|store|confirm|video|leaderboard|bonus] [--window WxH]\n");
        return 2;
    }
    const std::string out = argv[1];
    std::string moment = "menu";
    platform::HeadlessOptions options;
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--window" && i + 1 < argc) {
            const std::string size = argv[++i];
            // "1280x720" splits into 1280 and 720. Without an x, find returns npos and npos + 1
            // wraps to 0, so "800" is read for both sides.
            const auto x = size.find('x');
            options.size = {std::strtof(size.substr(0, x).c_str(), nullptr),
                            std::strtof(size.substr(x + 1).c_str(), nullptr)};
        } else {
            // The last such word wins, and one that matches no panel below leaves the plain menu.
            moment = std::string(arg);
        }
    }
    platform::LogSink::Off();
    platform::SeedSource::Fix(7);
    platform::MemoryPreferences store;
    User::Install(store);

    app::CasinoApp game({});
    // The profile reports to the game's own board, as in a real run.
    User::Install(store, &game.services().leaderboard);
    User::GetInstance().AddTotalExperience(420);
    platform::HeadlessDriver driver(options);
    // The builder holds game by reference, so game is declared before the loop and outlives it.
    platform::GameLoop loop(driver, [&game](platform::Scene& scene) { game.Build(scene); });
    if (!loop.open()) return 1;
    const auto frames = [&loop](int count) {
        for (int i = 0; i < count; ++i)
            loop.RunFrame();
    };
    // Looks the name up in the scene as it stands now, so the panel that holds the target must
    // already be open. The two frames afterwards let the loop take in the tap before the next
    // lookup.
    const auto tap = [&](std::string_view name) {
        if (platform::GameObject* target = loop.scene().Find(name)) {
            driver.Tap(platform::ScreenRectOf(*target).center);
        } else {
            std::fprintf(stderr, "menu-snapshot: no %.*s\n", static_cast<int>(name.size()),
                         name.data());
        }
        frames(2);
    };
    frames(60);
    // The confirm panel is reached through the store, so both words share this first tap.
    if (moment == "store" || moment == "confirm") tap("StoreButton");
    if (moment == "confirm") tap("Pack2Buy");
    if (moment == "video") {
        tap("VideoButton");
        frames(90);
    }
    if (moment == "leaderboard") {
        tap("LeaderboardButton");
        frames(60);
    }
    if (moment == "bonus")
        game.notifications()->ShowNotification(NotificationManager::kDailyBonusText);
    // Runs for every panel, so the picture is taken well after the last tap or notification.
    frames(60);
    const bool saved = driver.SavePng(out);
    std::printf("%s: %s\n", out.c_str(), saved ? "written" : "FAILED");
    return saved ? 0 : 1;
}
