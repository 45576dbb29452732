// The pieces around the rounds that every table shares: the big win overlay, the history
// page with the session summary, and the session clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "i18n/texts.h"
#include "platform/scene.h"
#include "platform/screen_rect.h"
#include "support/profile_fixture.h"
#include "table/big_win.h"
#include "table/history_page.h"
#include "table/session_clock.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class OverlayTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        scene = std::make_unique<platform::Scene>();
        screen = &scene->CreateObject("Screen", &scene->canvas().gameObject());
        screen->size = {1920, 1080};
    }
    void TearDown() override {
        scene.reset();
        ProfileTest::TearDown();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene->Step(kFrame);
    }
    // Sends a press and a release at the middle of the named object, so the tap takes the
    // pointer's way instead of calling a handler. The frame after them lets the scene deal with
    // both. The name must exist, as the result of Find is used unchecked.
    void Tap(std::string_view name) {
        const platform::Vec2 at = platform::ScreenRectOf(*scene->Find(name)).center;
        scene->InjectPointer({platform::PointerEvent::Type::Down, at, 0});
        scene->InjectPointer({platform::PointerEvent::Type::Up, at, 0});
        Frames(1);
    }
    std::string TextOf(platform::GameObject& parent, std::string_view child) {
        return parent.FindChild(child)->GetComponent<platform::Text>()->text;
    }

    std::unique_ptr<platform::Scene> scene;
    platform::GameObject* screen = nullptr;
};

TEST(BigWinTitle, StartsAtTwentyTimesTheStakeAndTurnsMegaAtFifty) {
    // The ratio decides, not the amount: 999 on 50 is 19.98 times and gets no title, while 20 on 1
    // is big. 2499 on 50 is 49.98 times and stays below mega. Without a stake there is no ratio,
    // so the title is empty, as it is for a negative win.
    const struct {
        std::int64_t win, stake;
        const char* title;
    } cases[] = {
        {999, 50, ""}, {1000, 50, "BIG WIN"}, {2499, 50, "BIG WIN"}, {2500, 50, "MEGA WIN"},
        {0, 0, ""},    {100, 0, ""},          {-20000, 50, ""},      {20, 1, "BIG WIN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BigWin::TitleFor(c.win, c.stake), c.title) << c.win << " on " << c.stake;
}

TEST_F(OverlayTest, ABigWinRollsUpOverThreeSecondsThenClosesOrGoesAtATap) {
    BigWin& overlay = table_ui::BuildBigWin(*scene, *screen);
    Frames(1);
    EXPECT_FALSE(overlay.Show(999, 50));
    EXPECT_FALSE(overlay.overlay->activeSelf());

    ASSERT_TRUE(overlay.Show(123456, 1000));
    EXPECT_EQ(overlay.title->text, "MEGA WIN!");
    // 123456 on 1000 is 123.456 times the stake, shown without the fraction.
    EXPECT_EQ(overlay.multiple->text, "123 x THE BET");
    Frames(90);  // half way: the amount is under way, not there
    const std::string half = overlay.amount->text;
    EXPECT_NE(half, "0");
    EXPECT_NE(half, "123,456");
    // 185 frames in all, about 3.08 seconds, so the three-second roll has ended and the overlay is
    // in its hold.
    Frames(95);
    EXPECT_EQ(overlay.amount->text, "123,456");
    EXPECT_TRUE(overlay.Showing());
    // The five extra frames cover the fraction lost in the cast and the rounding of summed frame
    // times.
    Frames(static_cast<int>(BigWin::kHoldSeconds * 60) + 5);
    EXPECT_FALSE(overlay.Showing());
    EXPECT_FALSE(overlay.overlay->activeSelf());

    ASSERT_TRUE(overlay.Show(1000, 50));
    EXPECT_EQ(overlay.title->text, "BIG WIN!");
    // Still early in the roll, so the tap has to close the overlay without waiting for the amount
    // to finish.
    Frames(10);
    Tap("Title");  // anywhere on it, even on a label
    EXPECT_FALSE(overlay.Showing());
}

TEST_F(OverlayTest, TheHistoryListsTheNewestFiftyEightToAPageWithTheSession) {
    User& user = User::GetInstance();
    for (int n = 1; n <= 60; ++n) {
        // One transaction spans the budget change and the row it belongs to, and ends with each
        // pass.
        platform::PreferencesTransaction round(store);
        user.AddBudget(n % 3 == 0 ? 50 : -50);
        user.RecordRound(n % 2 == 0 ? "slot" : "gamble", 50, n % 3 == 0 ? 100 : 0,
                         "round " + std::to_string(n) + " with a long outcome text to cut");
    }
    auto& clock = scene->CreateObject(std::string(kSessionClockName), &scene->canvas().gameObject())
                      .AddComponent<SessionClock>();
    // 7,650 seconds, which the summary shows as 2:07 with the last 30 seconds dropped.
    clock.played = 2 * 3600 + 7 * 60 + 30;
    table_ui::BuildHistory(*scene, *screen, *screen, {0, 0});
    Frames(1);
    platform::GameObject& pageObject = *scene->Find(kHistoryPageName);
    EXPECT_FALSE(pageObject.activeSelf());
    Tap(kHistoryButtonName);
    ASSERT_TRUE(pageObject.activeSelf());
    HistoryPage& page = *pageObject.GetComponent<HistoryPage>();

    // The totals cover all 60 rounds although only 50 are listed: 60 stakes of 50 make 3,000, 20
    // wins of 100 make 2,000, and the net is -1,000.
    EXPECT_EQ(page.summary[0]->text, "60");
    EXPECT_EQ(page.summary[1]->text, "3,000");
    EXPECT_EQ(page.summary[2]->text, "2,000");
    EXPECT_EQ(page.summary[3]->text, "-1,000");
    EXPECT_EQ(page.summary[4]->text, "2:07");
    EXPECT_EQ(page.PageCount(), 7);  // 50 rounds, 8 a page
    EXPECT_EQ(page.pageLabel->text, "1-8 OF 50");
    EXPECT_EQ(page.rows[0][HistoryPage::kGame]->text, "SLOT");
    EXPECT_EQ(page.rows[1][HistoryPage::kGame]->text, "DOUBLE");
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(page.rows[0][HistoryPage::kOutcome]->text.rfind("#60 round 60 ", 0), 0u)
        << "each outcome begins with its round's number";
    EXPECT_LE(page.rows[0][HistoryPage::kOutcome]->text.size(), 30u);
    // The newest row was recorded after its budget change, so it holds the budget as it is now.
    EXPECT_EQ(page.rows[0][HistoryPage::kBudget]->text, i18n::Count(user.Budget()));
    EXPECT_FALSE(page.previousButton->interactable);

    // Six taps reach the last page; the other four must not lead past it.
    for (int k = 0; k < 10; ++k)
        Tap("HistoryNext");
    EXPECT_EQ(page.CurrentPage(), 6);
    // Pages count from 0, so page 6 follows 48 rows and holds the last two.
    EXPECT_EQ(page.pageLabel->text, "49-50 OF 50");
    EXPECT_EQ(page.rows[1][HistoryPage::kOutcome]->text.rfind("#11 round 11 ", 0), 0u)
        << "the 50th newest of 60";
    EXPECT_FALSE(page.rows[2][HistoryPage::kTime]->gameObject().activeSelf());
    EXPECT_FALSE(page.nextButton->interactable);
    Tap("HistoryCloseButton");
    EXPECT_FALSE(pageObject.activeSelf());
    Tap(kHistoryButtonName);
    EXPECT_EQ(page.CurrentPage(), 0) << "it opens on the newest rounds";
}

TEST_F(OverlayTest, AnEmptyHistorySaysSo) {
    table_ui::BuildHistory(*scene, *screen, *screen, {0, 0});
    Frames(1);
    Tap(kHistoryButtonName);
    HistoryPage& page = *scene->Find(kHistoryPageName)->GetComponent<HistoryPage>();
    EXPECT_TRUE(page.emptyLabel->gameObject().activeSelf());
    // No rounds still make one page, not zero.
    EXPECT_EQ(page.PageCount(), 1);
    EXPECT_EQ(page.summary[0]->text, "0");
    EXPECT_EQ(page.summary[4]->text, "0:00");
}

// A period chosen in play counts from the last reminder (or the start), and from the moment of
// the change when that time has passed already; 0 reminds no more.
TEST_F(OverlayTest, TheSessionClockFollowsAPeriodChosenInPlay) {
    // Replaces the scene from SetUp, so `screen` must not be used from here on.
    scene = std::make_unique<platform::Scene>();
    auto& clock = scene->CreateObject("Clock").AddComponent<SessionClock>();
    std::vector<double> at;
    clock.onReminder = [&at, &clock] { at.push_back(clock.played / 60.0); };
    const auto minutes = [this](int count) {
        for (int m = 0; m < count; ++m)
            scene->Step(60.0f);
    };
    minutes(20);
    clock.Rearm(30 * 60.0);  // at 0:20: the first half hour ends at 0:30
    minutes(50);             // 0:70
    clock.Rearm(60 * 60.0);  // the last was at 1:00: the next at 2:00
    minutes(45);             // 1:55
    clock.Rearm(30 * 60.0);  // 1:30 has passed: half an hour from now, 2:25
    minutes(35);             // 2:30
    clock.Rearm(0);
    minutes(120);
    // The change at minute 115 drops the reminder due at 120 and sets one at 115 + 30 = 145. After
    // the period of 0, two more hours add none.
    EXPECT_EQ(at, (std::vector<double>{30, 60, 145}));
    EXPECT_EQ(clock.Period(), 0.0);
}

TEST_F(OverlayTest, TheSessionClockRemindsOncePerHourUnlessTurnedOff) {
    for (const bool on : {true, false}) {
        scene = std::make_unique<platform::Scene>();
        auto& clock = scene->CreateObject("Clock").AddComponent<SessionClock>();
        clock.reminders = on;
        int reminders = 0;
        clock.onReminder = [&reminders] { ++reminders; };
        // 179 minutes pass the first and second hour and stop one minute short of the third.
        for (int step = 0; step < 3 * 60 - 1; ++step)
            scene->Step(60.0f);  // a minute a frame: 2 h 59 min
        EXPECT_EQ(reminders, on ? 2 : 0);
        scene->Step(7200.0f);  // one long frame passes two hours: one reminder
        EXPECT_EQ(reminders, on ? 3 : 0);
        // 179 minutes and the 120 of the long frame make 299, which is 4:59: the clock counts the
        // whole frame even though it reminds once.
        EXPECT_EQ(PlayedText(clock.played), "4:59");
    }
    EXPECT_EQ(NetText(150), "+150");
    EXPECT_EQ(NetText(0), "0");
    EXPECT_EQ(NetText(-50), "-50");
}

}  // namespace
