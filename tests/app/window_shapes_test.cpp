// The whole window is the game at every shape: no black bands around the design canvas, the
// corner buttons where the window's corners are (inside a phone's safe area) and answering a
// tap where they are drawn, and an upright window asking to be turned.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/screen_rect.h"
#include "shell/audio_manager.h"
#include "shell/main_menu_manager.h"
#include "shell/turn_hint.h"
#include "support/screen_fixture.h"

namespace {

using platform::Vec2;

struct ScreenOpening {
    const char* name;
    app::PlayPlan plan;
};

const std::vector<ScreenOpening>& MenuAndTables() {
    static const std::vector<ScreenOpening> openings{{"menu", {}},
                                                     {"slot table", ScreenTest::OpenSlot()},
                                                     {"poker table", ScreenTest::OpenPoker()},
                                                     {"lotto table", ScreenTest::OpenLotto()}};
    return openings;
}

std::string Named(const char* what, Vec2 size) {
    return std::string(what) + " at " + std::to_string(static_cast<int>(size.x)) + "x" +
           std::to_string(static_cast<int>(size.y));
}

class WindowShapesTest : public ScreenTest {
public:
    // The share of pixels on a line of the drawn frame that are black: a row (y) or a column.
    float BlackShare(bool row, int at) {
        const SDL_Surface* frame = driver().frame();
        const int length = row ? frame->w : frame->h;
        int black = 0;
        for (int i = 0; i < length; ++i) {
            const int x = row ? i : at, y = row ? at : i;
            const auto* line = static_cast<const Uint8*>(frame->pixels) +
                               static_cast<std::ptrdiff_t>(y) * frame->pitch;
            Uint32 pixel = 0;
            std::memcpy(&pixel, line + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
            const Uint32 r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            black += r < 6 && g < 6 && b < 6 ? 1 : 0;
        }
        return static_cast<float>(black) / static_cast<float>(length);
    }
    void Draw() { ASSERT_TRUE(driver().SavePng(::testing::TempDir() + "window-shapes.png")); }
    // Where the shown button of that name is drawn, in window pixels.
    platform::PixelBox Drawn(const char* name) {
        platform::GameObject* button = Shown(name);
        EXPECT_NE(button, nullptr) << name;
        return button != nullptr ? platform::PixelBox::Around(platform::ScreenRectOf(*button))
                                 : platform::PixelBox{};
    }
    // A finger's tap in the middle of where the button is drawn, then a frame for it to act.
    void TapDrawn(const char* name) {
        const platform::PixelBox box = Drawn(name);
        driver().Tap({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
        Frames(2);
    }
};

}  // namespace

// Ten pixels inside each edge, the menu and every table show their backgrounds and bars, not
// the black of the window behind the design canvas: left and right of a 21:9 screen, above
// and below a 4:3 one.
TEST_F(WindowShapesTest, NoScreenLeavesBlackBandsAtAnyEdge) {
    for (const Vec2 size : {Vec2{2560, 1080}, Vec2{1024, 768}}) {
        for (const ScreenOpening& opening : MenuAndTables()) {
            SCOPED_TRACE(Named(opening.name, size));
            Open(size, opening.plan);
            Frames(30);
            Draw();
            const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
            EXPECT_LT(BlackShare(false, 10), 0.05f) << "left";
            EXPECT_LT(BlackShare(false, w - 11), 0.05f) << "right";
            EXPECT_LT(BlackShare(true, 10), 0.05f) << "top";
            EXPECT_LT(BlackShare(true, h - 11), 0.05f) << "bottom";
        }
    }
}

// The home button in the window's top-left corner, help and sound in its bottom-right one and
// the table's HISTORY beside them, wherever the window's edges are; a tap where each is drawn
// does what it says.
TEST_F(WindowShapesTest, TheCornerButtonsAnswerATapWhereTheyAreDrawnAtEveryShape) {
    for (const Vec2 size : {Vec2{2560, 1080}, Vec2{1024, 768}, Vec2{844, 390}}) {
        SCOPED_TRACE(Named("slot table", size));
        Open(size, OpenSlot());
        const float w = size.x, h = size.y;
        const platform::PixelBox home = Drawn("QuitButton");
        EXPECT_LT(home.left, 0.05f * w);
        EXPECT_LT(home.top, 0.05f * h);
        for (const char* name : {"InfoButton", "SoundButton"}) {
            const platform::PixelBox corner = Drawn(name);
            EXPECT_GT(corner.right, 0.95f * w) << name;
            EXPECT_GT(corner.bottom, 0.55f * h) << name;
        }

        AudioManager& audio = *game().menu()->audioManager;
        TapDrawn("SoundButton");
        EXPECT_FALSE(audio.currentMode) << "sound off";
        TapDrawn("SoundButton");
        EXPECT_TRUE(audio.currentMode) << "sound on again";

        TapDrawn("InfoButton");
        ASSERT_TRUE(game().menu()->infoPanel->activeSelf()) << "the help page is open";
        EXPECT_NE(Describe().FindTextShowing("Fruit Slot"), nullptr);
        game().Press(app::Key::Escape);
        Frames(2);

        TapDrawn("HistoryButton");
        EXPECT_NE(Describe().FindTextShowing("THIS SESSION"), nullptr) << "the history page";
        game().Press(app::Key::Escape);
        Frames(2);

        TapDrawn("QuitButton");
        EXPECT_EQ(game().menu()->currentGameID, -1) << "back in the menu";
        EXPECT_NE(Describe().FindTextShowing("CASINO"), nullptr);
    }
}

// A phone with a notch on the left and rounded corners: the buttons keep clear of what the
// device hides, while the top bar and the background still reach its edges.
TEST_F(WindowShapesTest, ButtonsKeepInsideAPhonesSafeArea) {
    const platform::Insets hidden{47, 0, 47, 21};
    Open({844, 390}, OpenSlot(), 2, hidden);
    for (const char* name : {"QuitButton", "InfoButton", "SoundButton", "PaytableButton",
                             "HistoryButton", "SpinButton"}) {
        const platform::PixelBox box = Drawn(name);
        EXPECT_GE(box.left, hidden.left) << name;
        EXPECT_LE(box.right, 844 - hidden.right) << name;
        EXPECT_LE(box.bottom, 390 - hidden.bottom) << name;
    }
    const platform::PixelBox bar = Drawn("TopBar");
    EXPECT_NEAR(bar.left, 0, 0.01);
    EXPECT_NEAR(bar.right, 844, 0.01);
    TapDrawn("QuitButton");
    EXPECT_EQ(game().menu()->currentGameID, -1);
}

// Upright, the game is dimmed under the hint and takes no taps; turned back, it plays.
TEST_F(WindowShapesTest, AnUprightWindowAsksToBeTurnedAndKeepsTapsOffTheGame) {
    Open({390, 844}, OpenSlot());
    platform::ScreenDescription upright = Describe();
    EXPECT_NE(upright.FindTextShowing(std::string(TurnHint::kText)), nullptr);
    const platform::TextOnScreen* text = upright.FindTextShowing(std::string(TurnHint::kText));
    ASSERT_NE(text, nullptr);
    EXPECT_NEAR(text->fontPx, 20, 0.01) << "as large as the page's hint, whatever the scale";
    TapDrawn("QuitButton");
    EXPECT_EQ(game().menu()->currentGameID, 0) << "the tap did not reach the table";

    scene().screenSize = {844, 390};  // what a driver does when the window turns
    Frames(2);
    EXPECT_EQ(Describe().FindTextShowing(std::string(TurnHint::kText)), nullptr);
    TapDrawn("QuitButton");
    EXPECT_EQ(game().menu()->currentGameID, -1);
}
