// slot-snapshot OUT.png [win|gamble|paytable|levelup] [--seed N]
// Plays the slot table with the headless driver over an in-memory profile until the asked-for
// moment (after a winning spin, in the card double-up, on the paytable page, with the level-up
// popup) and writes that frame as a PNG.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "doubleup/card_game.h"
#include "platform/driver.h"
#include "platform/headless/headless_driver.h"
#include "platform/log.h"
#include "platform/memory_preferences.h"
#include "platform/scene.h"
#include "platform/screen_rect.h"
#include "platform/seed_source.h"
#include "profile/user.h"
#include "slot/game_manager.h"
#include "slot/slot_table.h"

namespace {

// Holds references, so the driver and the loop must outlive it.
struct Run {
    platform::HeadlessDriver& driver;
    platform::GameLoop& loop;

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            loop.RunFrame();
    }
    // Taps the centre of the named object, then runs a frame for the loop to act on it. If the
    // scene has no such object, the frame runs without a tap.
    void Tap(std::string_view object) {
        if (platform::GameObject* target = loop.scene().Find(object)) {
            driver.Tap(platform::ScreenRectOf(*target).center);
        }
        Frames(1);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: slot-snapshot OUT.png [win|gamble|paytable|levelup] [--seed N]\n");
        return 2;
    }
    const std::string out = argv[1];
    std::string moment = "win";
    std::uint64_t seed = 7;
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else {
            // The last such word wins. One that matches none of the known moments is handled like
            // "win".
            moment = std::string(arg);
        }
    }
    platform::LogSink::Off();
    // The seed and the profile are set before the loop builds the table, so they are in place for
    // whatever the table takes from them while being built.
    platform::SeedSource::Fix(seed);
    platform::MemoryPreferences store;
    User::Install(store);
    if (moment == "levelup") User::GetInstance().AddTotalExperience(49);

    platform::HeadlessDriver driver;
    platform::GameLoop loop(
        driver, [](platform::Scene& scene) { BuildSlotTable(scene, scene.canvas().gameObject()); });
    if (!loop.open()) return 1;
    Run run{driver, loop};
    auto* manager = loop.scene().Find(kGameManagerName)->GetComponent<GameManager>();
    run.Frames(30);

    if (moment == "paytable") {
        run.Tap("PaytableButton");
        run.Frames(5);
    } else {
        if (moment == "levelup") {
            for (int i = 0; i < 6; ++i)
                User::GetInstance().IncreaseBet();
        }
        // Spins until one shows what was asked for. After 100 tries the last spin is used as it
        // is, so the loop ends for an unlucky seed too.
        for (int spin = 0; spin < 100; ++spin) {
            // A tap counts only once the manager accepts a spin, so frames run until then;
            // afterwards they run until isSpinning clears and the result can be read.
            while (!manager->AcceptsSpin())
                run.Frames(1);
            run.Tap(kSpinButtonName);
            while (GameManager::isSpinning)
                run.Frames(1);
            // Both "win" and "gamble" need at least two winning lines; "levelup" looks at the
            // popup and ignores the win.
            const bool wanted = moment == "levelup" ? manager->topBar->level_up_popup->activeSelf()
                                                    : manager->lastSlotResult.WinLines.size() >= 2;
            if (wanted) break;
        }
        run.Frames(moment == "levelup" ? 60 : 45);
        // Follows the winning spin above: the double-up has to be opened before its card can be
        // tapped, and the frames after that let the pick play out.
        if (moment == "gamble") {
            run.Tap("GambleButton");
            run.Tap("Card2");
            run.Frames(70);
        }
    }
    // The exit code tells a script the outcome: 0 for a written picture, 1 when saving or opening
    // the loop failed, 2 for missing arguments.
    const bool saved = driver.SavePng(out);
    std::printf("%s: %s, budget %d\n", out.c_str(), saved ? "written" : "FAILED",
                User::GetInstance().Budget());
    return saved ? 0 : 1;
}
