// The three tables played to the end of a round with no pointer at all: once with the
// keyboard (Tab, the arrows, Return, Escape) and once with a game controller's event stream
// (shoulder button, pad, stick, A, B), both through CasinoApp::OnKey as the drivers deliver
// them. Each round's outcome reaches the screen reader as one sentence.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "lotto/balls_engine.h"
#include "platform/focus.h"
#include "platform/pad.h"
#include "poker/hand_generator.h"
#include "poker/poker_game_manager.h"
#include "shell/main_menu_manager.h"
#include "support/casino_app_fixture.h"
#include "table/big_win.h"

namespace {

enum class Controls { Keyboard, Pad };

// The tests speak only of Next, Press, Back, Right and Down. Those choose a key or a pad event by
// the test's parameter, so a single test body serves both kinds of control.
class PlayWithoutPointerTest : public CasinoAppTest,
                               public ::testing::WithParamInterface<Controls> {
protected:
    bool pad() const { return GetParam() == Controls::Pad; }

    // Press and release both arrive before the one frame runs, so no key is still held when the
    // game moves on.
    void Key(const char* name, bool shift = false) {
        platform::KeyEvent key;
        key.key = name;
        key.shift = shift;
        game->OnKey(key);
        key.down = false;
        game->OnKey(key);
        Frames(1);
    }
    // One pad event can become any number of key events, none included, hence the loop.
    void Pad(const platform::PadEvent& event) {
        for (const platform::KeyEvent& key : padKeys.Translate(event))
            game->OnKey(key);
    }
    void PadButton(platform::PadButton button) {
        platform::PadEvent event;
        event.button = button;
        Pad(event);
        event.type = platform::PadEvent::Type::ButtonUp;
        Pad(event);
        Frames(1);
    }
    void Stick(platform::PadAxis axis, float value) {
        platform::PadEvent event;
        event.type = platform::PadEvent::Type::Axis;
        event.axis = axis;
        // A push to 1.0 is sent as 0.4, 1.0, 0.4, 0. Ending at 0 matters: the stick is back at its
        // centre before the frame runs, and the next push starts from there.
        for (const float at : {value * 0.4f, value, value * 0.4f, 0.0f}) {
            event.value = at;  // pushed, held at the edge, let go
            Pad(event);
        }
        Frames(1);
    }

    // Each of these actions runs one frame, so moving the ring also moves the game on.
    void Next() { pad() ? PadButton(platform::PadButton::RightShoulder) : Key("Tab"); }
    void Press() { pad() ? PadButton(platform::PadButton::A) : Key("Return"); }
    void Back() { pad() ? PadButton(platform::PadButton::B) : Key("Escape"); }
    void Right() {
        // The pad's arrows and its stick both move the ring.
        if (pad()) {
            Stick(platform::PadAxis::LeftX, 1.0f);
        } else {
            Key("Right");
        }
    }
    void Down() { pad() ? PadButton(platform::PadButton::Down) : Key("Down"); }

    const platform::GameObject* Focused() const { return scene.focus().focused(); }
    // Steps through the buttons in reading order until the one called `name` has the ring.
    bool FocusOn(std::string_view name) {
        // The ring is checked before each step, so a button that already has it costs no frame.
        // Otherwise the search takes a frame per step, and a name not met within 80 steps gives
        // false instead of looping forever.
        for (int i = 0; i < 80; ++i) {
            if (Focused() != nullptr && Focused()->name() == name) return true;
            Next();
        }
        return false;
    }
    // Frames until `done`, at most `limit` of them.
    template <class Done>
    bool Within(int limit, Done done) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        // Looks once more after the last frame, so a condition met in exactly `limit` frames still
        // counts.
        return done();
    }
    // Searches everything logged so far, however old. Where an earlier sentence could match too,
    // count from a remembered size of `logged`, as the poker test does.
    bool SaidStartingWith(std::string_view start) const {
        for (const std::string& line : logged) {
            if (line.rfind(std::string("reader: ") + std::string(start), 0) == 0) return true;
        }
        return false;
    }

    // One translator for the whole test, since the events of a single stick movement reach it in
    // separate calls.
    platform::PadKeys padKeys;
};

TEST_P(PlayWithoutPointerTest, SpinsTheSlotAndGoesBackToTheMenu) {
    Build(OpenSlot());
    Frames(2);
    ASSERT_TRUE(FocusOn("SpinButton"));
    EXPECT_TRUE(SaidStartingWith("focus ")) << "the reader names each button the ring is on";
    const std::int32_t before = User::GetInstance().Budget();
    Press();
    EXPECT_TRUE(GameManager::isSpinning);
    // The bet is already taken when the spin starts, not when its outcome is known.
    EXPECT_EQ(User::GetInstance().Budget(), before - User::GetInstance().CurrentBet());
    ASSERT_TRUE(Within(600, [] { return !GameManager::isSpinning; }));
    Frames(5);
    EXPECT_TRUE(SaidStartingWith("Spin: ")) << "the outcome is one sentence";
    EXPECT_EQ(Focused()->name(), "SpinButton") << "the ring stays where the player left it";

    Back();
    // -1 stands for no open table; the slot is 0 and poker 1.
    EXPECT_EQ(game->menu()->currentGameID, -1);
}

TEST_P(PlayWithoutPointerTest, OpensPokerFromTheMenuDealsAWinAndCallsRedOrBlack) {
    Build({});
    Frames(2);
    MainMenuManager& menu = *game->menu();
    ASSERT_TRUE(FocusOn("ArrowRight"));
    Press();  // the carousel turns to poker
    Frames(30);
    ASSERT_TRUE(FocusOn("GameButton1"));
    Press();
    Frames(2);
    ASSERT_EQ(menu.currentGameID, 1);
    PokerGameManager& poker = *game->pokerTable();
    // Calls each generator once to learn which hand it makes, then leaves weight on the straight
    // alone. This has to happen before the deal: the rest of the test needs a win that opens the
    // red/black panel.
    for (auto& [generate, weight] : poker.handGenerator->handGeneratorFuncs)
        weight = generate().second == HandGenerator::kStraight ? 1.0 : 0.0;

    ASSERT_TRUE(FocusOn("DealButton"));
    Press();
    ASSERT_TRUE(Within(400, [&] { return poker.redBlack() != nullptr; }));
    EXPECT_TRUE(SaidStartingWith("Deal: won "));
    Frames(30);
    // The red/black panel is in front: only its buttons take the ring.
    ASSERT_TRUE(FocusOn("RedButton"));
    // Taken before the press, so that only sentences logged after the call are searched.
    const std::size_t lines = logged.size();
    Press();
    ASSERT_TRUE(Within(300, [&] {
        for (std::size_t i = lines; i < logged.size(); ++i) {
            if (logged[i].rfind("reader: Red or black: ", 0) == 0) return true;
        }
        return false;
    })) << "the call's outcome is told";
    // A right call offers COLLECT once its card has turned; a wrong one closes the overlay.
    const auto collectReachable = [&] {
        // Asks the focus order rather than the scene's objects: the button counts only once the
        // ring can reach it.
        for (const platform::Focusable& button : platform::FocusOrder(scene)) {
            if (button.button->name() == "RedBlackCollectButton") return true;
        }
        return false;
    };
    // The card's colour isn't fixed by the test, so either ending is accepted: the overlay is
    // gone, or COLLECT can be reached.
    ASSERT_TRUE(Within(600, [&] { return poker.redBlack() == nullptr || collectReachable(); }));
    if (poker.redBlack() != nullptr) {
        ASSERT_TRUE(FocusOn("RedBlackCollectButton"));
        Press();
        ASSERT_TRUE(Within(300, [&] { return poker.redBlack() == nullptr; }));
    }
    // Holds on both paths, whether the win was collected or lost.
    EXPECT_EQ(User::GetInstance().PokerPendingWin(), 0) << "the hand is settled";
}

TEST_P(PlayWithoutPointerTest, PicksSixLottoBallsWithTheArrowsAndDraws) {
    app::PlayPlan plan;
    plan.openLotto = true;
    Build(plan);
    Frames(5);
    ASSERT_TRUE(FocusOn("Face"));
    for (int pick = 0; pick < 6; ++pick) {
        Press();
        // Right and Down take turns, so the ring walks down a staircase. Counted from the first
        // ball as column 0, row 0, the presses fall on (0,0), (1,0), (1,1), (2,1), (2,2) and
        // (3,2): six different balls, as a ticket needs.
        pick % 2 == 0 ? Right() : Down();
    }
    ASSERT_TRUE(FocusOn("PlayButton"));
    const std::int32_t before = User::GetInstance().Budget();
    Press();
    BallsEngine& lotto = *game->lotto();
    ASSERT_TRUE(lotto.Drawing()) << "six picks were made and PLAY took them";
    EXPECT_LT(User::GetInstance().Budget(), before);
    Frames(60);
    ASSERT_TRUE(FocusOn("LottoSkipButton"));
    Press();
    // Skipping need not end the draw in the same frame, so the test waits for it.
    ASSERT_TRUE(Within(600, [&] { return !lotto.Drawing(); }));
    Frames(5);
    EXPECT_TRUE(SaidStartingWith("Draw: "));
}

TEST_P(PlayWithoutPointerTest, BackClosesWhatIsInFrontBeforeItLeavesTheTable) {
    Build(OpenSlot());
    Frames(2);
    ASSERT_TRUE(FocusOn("SpinButton"));
    // Raises the overlay directly, so the test doesn't depend on a lucky spin.
    ASSERT_TRUE(game->table()->bigWin->Show(5000, 50));
    Frames(2);
    ASSERT_NE(Focused(), nullptr);
    EXPECT_EQ(Focused()->name(), "BigWinOverlay") << "the overlay in front takes the ring";
    Back();
    EXPECT_FALSE(game->table()->bigWin->Showing());
    EXPECT_EQ(game->menu()->currentGameID, 0) << "the table stays open";
    // The ring is looked at only after another frame has run with the overlay closed.
    Frames(1);
    EXPECT_EQ(Focused()->name(), "SpinButton") << "the ring is back where it was";

    ASSERT_TRUE(FocusOn("PaytableButton"));
    Press();
    Frames(2);
    ASSERT_NE(Focused(), nullptr);
    // Only says that the ring has left the button behind, not which part of the paytable holds it.
    EXPECT_NE(Focused()->name(), "PaytableButton") << "the paytable in front holds the ring";
    Back();
    Frames(1);
    EXPECT_EQ(Focused()->name(), "PaytableButton");
    EXPECT_EQ(game->menu()->currentGameID, 0);
}

// The last argument names the two runs, so a failure shows Keyboard or Pad instead of an index.
// gtest allows only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Controls, PlayWithoutPointerTest,
                         ::testing::Values(Controls::Keyboard, Controls::Pad),
                         [](const ::testing::TestParamInfo<Controls>& info) {
                             return info.param == Controls::Keyboard ? "Keyboard" : "Pad";
                         });

}  // namespace
