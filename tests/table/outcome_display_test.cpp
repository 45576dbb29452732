// How every table tells an outcome: the words, built from their parts, and the display that
// shows a win in its banner (a big one celebrated first), a loss in its quiet line, and clears.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/scene.h"
#include "support/profile_fixture.h"
#include "table/big_win.h"
#include "table/outcome_display.h"
#include "table/reader_texts.h"
#include "table/table_texts.h"

namespace {

// Each text a player reads of an outcome, from its parts: line numbers as the badges beside
// the reels count them (from 1), amounts as the counters show them, the store's grouped.
TEST(OutcomeTexts, AreBuiltFromTheirParts) {
    using namespace table_texts;
    const struct {
        std::string made, expected;
    } cases[] = {
        {WinTitle(1500), "YOU WIN 1500"},
        {SlotLine(3, 3, "cherry", false, false, 150), "LINE 4 \u00b7 3 \u00d7 CHERRY \u00b7 150"},
        {SlotLine(0, 4, "lemon", true, false, 40), "LINE 1 \u00b7 4 \u00d7 LEMON + WILD \u00b7 40"},
        {SlotLine(19, 5, "bell", true, true, 300), "LINE 20 \u00b7 5 \u00d7 WILD \u00b7 300"},
        {FreeSpins(3, "strawberry", 10), "3 \u00d7 STRAWBERRY \u00b7 10 FREE SPINS"},
        {WinningLines(8), "8 WINNING LINES"},
        {HandWin("STRAIGHT", 5, 50), "STRAIGHT \u00b7 5 \u00d7 50"},
        {LottoWin(22), "all six by ball 22"},
        {LottoLoss(4, 6), "4 of 6 drawn \u00b7 try again"},
        {LottoProgress(12, 35, 2, 6), "ball 12 of 35 \u00b7 2 of 6 drawn"},
        {DoubleCollected(1), "doubled 1 time, collected"},
        {DoubleCollected(3), "doubled 3 times, collected"},
        {AutoplayStoppedAtWin(50), "Autoplay stopped: a win of 50\u00d7 the bet"},
        {AutoButton(true, 7), "STOP\n7"},
        {AutoButton(false, 0), "AUTO"},
        {LevelReached(5), "YOU REACHED LEVEL 5"},
        {CreditsAdded(12500), "12,500 credits added"},
        {Grouped(120000), "120,000"},
        {Grouped(999), "999"},
        {Grouped(-1234567), "-1,234,567"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.made, c.expected);
}

class OutcomeDisplayTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        scene = std::make_unique<platform::Scene>();
        screen = &scene->CreateObject("Screen", &scene->canvas().gameObject());
        screen->size = {1920, 1080};
        bigWin = &table_ui::BuildBigWin(*scene, *screen);
        display = &table_ui::BuildOutcomeDisplay(*scene, *screen, {}, bigWin);
        scene->Step(1.0f / 60.0f);
    }
    void TearDown() override {
        scene.reset();
        ProfileTest::TearDown();
    }
    bool Shown(const platform::Ref<platform::GameObject>& part) const {
        return part && part->activeInHierarchy();
    }
    int Plays(std::string_view clip) const { return scene->audio().recorder().CountPlays(clip); }

    std::unique_ptr<platform::Scene> scene;
    platform::GameObject* screen = nullptr;
    BigWin* bigWin = nullptr;
    OutcomeDisplay* display = nullptr;
};

TEST_F(OutcomeDisplayTest, AWinIsItsBannerABigOneIsCelebratedFirstALossAQuietLine) {
    EXPECT_EQ(display->showing(), OutcomeDisplay::Showing::Nothing);
    EXPECT_FALSE(Shown(display->banner));
    EXPECT_FALSE(Shown(display->quiet));

    // Small wins small: the banner alone, the title in its middle until a detail comes.
    EXPECT_FALSE(display->ShowWin(950, 50));
    EXPECT_TRUE(Shown(display->banner));
    EXPECT_FALSE(bigWin->Showing());
    EXPECT_EQ(display->Title(), "YOU WIN 950");
    EXPECT_EQ(display->title->gameObject().localPosition.y, 0);
    display->SetDetail("LINE 1 \u00b7 3 \u00d7 CHERRY \u00b7 50");
    EXPECT_EQ(display->Detail(), "LINE 1 \u00b7 3 \u00d7 CHERRY \u00b7 50");
    EXPECT_GT(display->title->gameObject().localPosition.y, 0);

    // From 20 times the stake the overlay celebrates it, with its sound; the banner stays.
    const struct {
        std::int64_t win;
        const char* sound;
    } big[] = {{1000, "Sounds/big_win"}, {2500, "Sounds/mega_win"}};
    for (const auto& c : big) {
        const int plays = Plays(c.sound);
        EXPECT_TRUE(display->ShowWin(c.win, 50, "x"));
        EXPECT_TRUE(bigWin->Showing());
        EXPECT_EQ(Plays(c.sound), plays + 1);
        bigWin->Skip();
        EXPECT_TRUE(Shown(display->banner));
    }

    display->ShowLine("No win");
    EXPECT_EQ(display->showing(), OutcomeDisplay::Showing::Line);
    EXPECT_FALSE(Shown(display->banner));
    EXPECT_TRUE(Shown(display->quiet));
    EXPECT_EQ(display->Line(), "No win");
    EXPECT_EQ(display->Title(), "");

    // The next round, or a lost double-up, clears it; so does hiding the table.
    display->Clear();
    EXPECT_FALSE(Shown(display->banner));
    EXPECT_FALSE(Shown(display->quiet));
    display->ShowBanner("FREE SPINS", "3 \u00d7 STRAWBERRY \u00b7 10 FREE SPINS");
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_EQ(display->showing(), OutcomeDisplay::Showing::Nothing);
    EXPECT_FALSE(Shown(display->banner));
}

}  // namespace

namespace {

// What a screen reader hears of each outcome the display tells: one sentence with the round,
// what came of it and the budget, counted as told once per outcome.
TEST_F(OutcomeDisplayTest, EachOutcomeIsOneSentenceForTheReader) {
    display->round = "Spin";
    EXPECT_EQ(reader_texts::OutcomeSentence(*display, 2000), "") << "nothing shown, nothing said";
    const int before = display->told();
    struct Case {
        std::function<void()> show;
        const char* sentence;
    };
    const Case cases[] = {
        {[&] {
             display->ShowWin(150, 50, table_texts::SlotLine(3, 3, "cherry", false, false, 150));
         },
         "Spin: won 150, LINE 4 \u00b7 3 \u00d7 CHERRY \u00b7 150, budget 2,100"},
        {[&] { display->ShowLine(table_texts::NoWin()); }, "Spin: No win, budget 2,100"},
        {[&] { display->ShowBanner("FREE SPINS", "3 \u00d7 STRAWBERRY"); },
         "Spin: FREE SPINS, 3 \u00d7 STRAWBERRY, budget 2,100"},
        {[&] { display->ShowWin(12500, 50); }, "Spin: won 12,500, budget 2,100"},
    };
    for (const Case& c : cases) {
        c.show();
        EXPECT_EQ(reader_texts::OutcomeSentence(*display, 2100), c.sentence);
    }
    EXPECT_EQ(display->told(), before + 4) << "each outcome counts once";
    display->SetDetail("LINE 2");
    EXPECT_EQ(display->told(), before + 4) << "the next line of the same win is no new outcome";
}

TEST_F(OutcomeDisplayTest, AButtonIsNamedByItsTextElseByWhatItDoes) {
    const auto button = [&](const char* name, const char* text, bool interactable = true) {
        platform::GameObject& object = scene->CreateObject(name, screen);
        object.AddComponent<platform::Button>().interactable = interactable;
        platform::GameObject& label = scene->CreateObject("Label", &object);
        label.AddComponent<platform::Text>().text = text;
        return reader_texts::ButtonName(object);
    };
    EXPECT_EQ(button("SpinButton", "SPIN"), "SPIN");
    EXPECT_EQ(button("Face", "17"), "17");
    EXPECT_EQ(button("LotsOf", "TWO\nLINES"), "TWO LINES");
    EXPECT_EQ(button("BetUpButton", ""), "Raise the bet");
    EXPECT_EQ(button("PaytableCloseButton", ""), "Close");
    EXPECT_EQ(button("ShowOddsButton", ""), "Show odds");
    EXPECT_EQ(button("Card2", ""), "Card 2");
    EXPECT_EQ(button("GambleButton", "", false), "Gamble the win, not available");
    EXPECT_EQ(button("QuickSpinSwitch", "ON"), "Quick spin: ON") << "a switch says what it is of";
}

}  // namespace
