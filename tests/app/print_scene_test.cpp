// `casino --print-scene FILE`: the program writes what its last frame shows, headless when its
// frames are over and in a window when the player closes it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "casino_process.h"
#include "support/scene_json.h"

namespace casino_test {
namespace {

// The poker table with its help open, in a window of `size` ("844x390").
platform::ScreenDescription PokerHelpAt(const std::string& size) {
    TempDir run("print-scene-" + size);
    const std::string file = (run.path() / "scene.json").string();
    const Outcome outcome = RunCasino({"--headless", "--window", size, "--open", "poker",
                                       "--frames", "40", "--tap", "InfoButton@20", "--data-dir",
                                       run.str(), "--log", "off", "--print-scene", file});
    EXPECT_TRUE(outcome.exited && outcome.status == 0) << outcome.err;
    EXPECT_TRUE(outcome.err.empty()) << outcome.err;
    return scene_json::Read(file);
}

TEST(PrintScene, AHeadlessRunWritesTheTextsAndButtonsOfItsLastFrameInWindowPixels) {
    const platform::ScreenDescription phone = PokerHelpAt("844x390");
    const platform::ScreenDescription full = PokerHelpAt("1920x1080");
    for (const platform::ScreenDescription* screen : {&phone, &full}) {
        const platform::TextOnScreen* budget = screen->FindText("BudgetValue");
        ASSERT_NE(budget, nullptr);
        EXPECT_EQ(budget->text, "2,000");
        EXPECT_NE(screen->FindTextShowing("Poker"), nullptr) << "the help page is open";
        const platform::ButtonOnScreen* deal = screen->FindButton("DealButton");
        ASSERT_NE(deal, nullptr);
        EXPECT_TRUE(deal->interactable);
        EXPECT_NE(screen->FindButton("Close"), nullptr) << "the help panel's close button";
    }
    // 844 x 390 fits the 1920 x 1080 design by its height, centred: a rectangle of the play
    // area is the full-size one times 390 / 1080, moved right by half the width to spare.
    const float scale = 390.0f / 1080.0f, spare = (844 - 1920 * scale) / 2;
    const platform::PixelRect big = full.FindButton("DealButton")->rect;
    const platform::PixelRect small = phone.FindButton("DealButton")->rect;
    EXPECT_NEAR(small.x, spare + big.x * scale, 0.02);
    EXPECT_NEAR(small.y, big.y * scale, 0.02);
    EXPECT_NEAR(small.w, big.w * scale, 0.02);
    EXPECT_NEAR(small.h, big.h * scale, 0.02);
    EXPECT_NEAR(phone.FindText("Line0")->fontPx, full.FindText("Line0")->fontPx * scale, 0.02);
}

// A window run under SDL's dummy video driver: closing the window (SIGTERM is SDL's quit
// event) ends the run, and the description of the frame the player last saw is written.
TEST(PrintScene, AWindowRunWritesItWhenThePlayerCloses) {
    TempDir run("print-scene-window");
    const std::string file = (run.path() / "scene.json").string();
    const std::string log = (run.path() / "casino.log").string();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const pid_t child = StartCasino(
        {"--window", "1280x720", "--data-dir", run.str(), "--log", log, "--print-scene", file},
        run.path());
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_GT(child, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ReadText(log).find("casino: first frame") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadText(run.path() / "stderr.txt");

    const platform::ScreenDescription menu = scene_json::Read(file);
    const platform::TextOnScreen* title = menu.FindTextShowing("CASINO");
    ASSERT_NE(title, nullptr) << "the menu";
    EXPECT_NEAR(title->fontPx, 110 * 720.0f / 1080.0f, 0.02);
    EXPECT_NE(menu.FindButton("HistoryButton"), nullptr);
}

}  // namespace
}  // namespace casino_test
