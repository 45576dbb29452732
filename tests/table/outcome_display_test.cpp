// How every table tells an outcome: the words, built from their parts, and the display that
// shows a win in its banner (a big one celebrated first), a loss in its quiet line, and clears.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "i18n/texts.h"
#include "platform/scene.h"
#include "support/profile_fixture.h"
#include "table/big_win.h"
#include "table/outcome_display.h"
#include "table/reader_texts.h"
#include "table/record_words.h"
#include "table/table_texts.h"

namespace {

// Each text a player reads of an outcome, from its parts, in English and in German: line
// numbers as the badges beside the reels count them (from 1), amounts grouped the language's
// way, the parts where the language puts them.
TEST(OutcomeTexts, AreBuiltFromTheirPartsInEachLanguage) {
    using namespace table_texts;
    const struct {
        std::function<std::string()> make;
        const char* english;
        const char* german;
    } cases[] = {
        {[] { return WinTitle(1500); }, "YOU WIN 1,500", "DU GEWINNST 1.500"},
        {[] { return SlotLine(3, 3, "cherry", false, false, 150); },
         "LINE 4 \u00b7 3 \u00d7 CHERRY \u00b7 150", "LINIE 4 \u00b7 3 \u00d7 KIRSCHE \u00b7 150"},
        {[] { return SlotLine(0, 4, "lemon", true, false, 40); },
         "LINE 1 \u00b7 4 \u00d7 LEMON + WILD \u00b7 40",
         "LINIE 1 \u00b7 4 \u00d7 ZITRONE + JOKER \u00b7 40"},
        {[] { return SlotLine(19, 5, "bell", true, true, 300); },
         "LINE 20 \u00b7 5 \u00d7 WILD \u00b7 300", "LINIE 20 \u00b7 5 \u00d7 JOKER \u00b7 300"},
        {[] { return FreeSpins(3, "strawberry", 10); }, "3 \u00d7 STRAWBERRY \u00b7 10 FREE SPINS",
         "3 \u00d7 ERDBEERE \u00b7 10 FREISPIELE"},
        {[] { return WinningLines(8); }, "8 WINNING LINES", "8 GEWINNLINIEN"},
        {[] { return WinningLines(1); }, "1 WINNING LINE", "1 GEWINNLINIE"},
        {[] { return HandWin("STRAIGHT", 5, 2500); }, "STRAIGHT \u00b7 5 \u00d7 2,500",
         "STRAIGHT \u00b7 5 \u00d7 2.500"},
        {[] { return LottoWin(22); }, "all six by ball 22", "alle sechs bis Kugel 22"},
        {[] { return LottoLoss(4, 6); }, "4 of 6 drawn \u00b7 try again",
         "4 von 6 gezogen \u00b7 nochmal"},
        {[] { return LottoProgress(12, 35, 2, 6); }, "ball 12 of 35 \u00b7 2 of 6 drawn",
         "Kugel 12 von 35 \u00b7 2 von 6 gezogen"},
        {[] { return DoubleCollected(1); }, "doubled 1 time, collected",
         "1-mal verdoppelt, genommen"},
        {[] { return DoubleCollected(3); }, "doubled 3 times, collected",
         "3-mal verdoppelt, genommen"},
        {[] { return AutoplayStoppedAtWin(50); }, "Autoplay stopped: a win of 50\u00d7 the bet",
         "Automatik gestoppt: 50\u00d7 Einsatz gewonnen"},
        {[] { return AutoButton(true, 7); }, "STOP\n7", "STOPP\n7"},
        {[] { return AutoButton(false, 0); }, "AUTO", "AUTO"},
        {[] { return LevelReached(5); }, "YOU REACHED LEVEL 5", "DU HAST STUFE 5 ERREICHT"},
        {[] { return CreditsAdded(12500); }, "12,500 credits added",
         "12.500 Credits gutgeschrieben"},
        {[] { return LottoPrizeMultiple(10000); }, "x10,000", "x10.000"},
        {[] { return Grouped(120000); }, "120,000", "120.000"},
        {[] { return Grouped(999); }, "999", "999"},
        {[] { return Grouped(-1234567); }, "-1,234,567", "-1.234.567"},
    };
    i18n::SetCatalogueFolders({CASINO_CATALOGUE_DIR});
    for (const auto& c : cases) {
        // The language is shared by the whole process and the pass before left it German, so it is
        // set ahead of each build.
        i18n::SetLanguage("en");
        EXPECT_EQ(c.make(), c.english);
        i18n::SetLanguage("de");
        EXPECT_EQ(c.make(), c.german);
    }
    // Later tests in the same process would otherwise start in German. The checks above are
    // EXPECTs, which don't return, so this line is reached even when a row fails.
    i18n::SetLanguage("en");
}

// The history page reads a round's record in the spoken language; the save keeps English.
TEST(RecordWords, ReadARecordInGermanPhraseByPhrase) {
    // Counts and punctuation pass through while the words change. One double and two doubles take
    // different German endings, and "Full House" reads the same in both languages.
    const struct {
        const char* record;
        const char* german;
    } cases[] = {
        {"lemon x5, cherry x3 (2 lines)", "Zitrone x5, Kirsche x3 (2 Linien)"},
        {"no win", "kein Gewinn"},
        {"Full House, red right, black wrong", "Full House, Rot richtig, Schwarz falsch"},
        {"Three of a Kind, left", "Drilling, verlassen"},
        {"lost after 1 double", "verloren nach 1 Verdopplung"},
        {"left the table after 2 doubles", "Tisch verlassen nach 2 Verdopplungen"},
        {"3 doubles, collected", "3 Verdopplungen, genommen"},
        {"all six by ball 22", "alle sechs bis Kugel 22"},
        {"barrels of oranges", "barrels of oranges"},  // no word inside another is taken
    };
    i18n::SetCatalogueFolders({CASINO_CATALOGUE_DIR});
    for (const auto& c : cases) {
        i18n::SetLanguage("en");
        // In English the record has to come back unchanged, so every row also checks that nothing
        // is rewritten there.
        EXPECT_EQ(table_texts::RecordWords(c.record), c.record);
        i18n::SetLanguage("de");
        EXPECT_EQ(table_texts::RecordWords(c.record), c.german);
    }
    i18n::SetLanguage("en");
}

// Builds one full-size screen with the big win overlay and an outcome display wired to it, so a
// test can drive the display and look at both. The raw pointers lead into the scene and are good
// only until TearDown resets it.
class OutcomeDisplayTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        scene = std::make_unique<platform::Scene>();
        screen = &scene->CreateObject("Screen", &scene->canvas().gameObject());
        screen->size = {1920, 1080};
        // The overlay comes first because the display is handed a pointer to it.
        bigWin = &table_ui::BuildBigWin(*scene, *screen);
        display = &table_ui::BuildOutcomeDisplay(*scene, *screen, {}, bigWin);
        scene->Step(1.0f / 60.0f);
    }
    void TearDown() override {
        // The scene goes before the profile beneath it, the reverse of the order in SetUp.
        scene.reset();
        ProfileTest::TearDown();
    }
    // Asks for activity through the whole hierarchy, so a part under a hidden parent counts as not
    // shown, and so does a reference that is not set.
    bool Shown(const platform::Ref<platform::GameObject>& part) const {
        return part && part->activeInHierarchy();
    }
    // The count runs from the start of the recording, so a test compares it with one taken just
    // before.
    int Plays(std::string_view clip) const { return scene->audio().recorder().CountPlays(clip); }

    std::unique_ptr<platform::Scene> scene;
    platform::GameObject* screen = nullptr;
    BigWin* bigWin = nullptr;
    OutcomeDisplay* display = nullptr;
};

// One display goes through the states in turn, and each step starts from what the step before left
// on the screen.
TEST_F(OutcomeDisplayTest, AWinIsItsBannerABigOneIsCelebratedFirstALossAQuietLine) {
    EXPECT_EQ(display->showing(), OutcomeDisplay::Showing::Nothing);
    EXPECT_FALSE(Shown(display->banner));
    EXPECT_FALSE(Shown(display->quiet));

    // Small wins small: the banner alone, the title in its middle until a detail comes.
    EXPECT_FALSE(display->ShowWin(950, 50));
    // 950 on a stake of 50 is 19 times, just under the 20 that opens the overlay, so ShowWin
    // answered false.
    EXPECT_TRUE(Shown(display->banner));
    EXPECT_FALSE(bigWin->Showing());
    EXPECT_EQ(display->Title(), "YOU WIN 950");
    EXPECT_EQ(display->title->gameObject().localPosition.y, 0);
    display->SetDetail("LINE 1 \u00b7 3 \u00d7 CHERRY \u00b7 50");
    EXPECT_EQ(display->Detail(), "LINE 1 \u00b7 3 \u00d7 CHERRY \u00b7 50");
    // With a detail to make room for, the title moves up from the middle, where y is 0.
    EXPECT_GT(display->title->gameObject().localPosition.y, 0);

    // From 20 times the stake the overlay celebrates it, with its sound; the banner stays.
    const struct {
        std::int64_t win;
        const char* sound;
    } big[] = {{1000, "Sounds/big_win"}, {2500, "Sounds/mega_win"}};
    // 1000 on 50 is exactly 20 times and 2500 exactly 50 times, the lowest wins for each of the
    // two sounds.
    for (const auto& c : big) {
        const int plays = Plays(c.sound);
        EXPECT_TRUE(display->ShowWin(c.win, 50, "x"));
        EXPECT_TRUE(bigWin->Showing());
        EXPECT_EQ(Plays(c.sound), plays + 1);
        // Closing the overlay must leave the banner standing, and it gives the next pass a closed
        // overlay to open.
        bigWin->Skip();
        EXPECT_TRUE(Shown(display->banner));
    }

    display->ShowLine("No win");
    EXPECT_EQ(display->showing(), OutcomeDisplay::Showing::Line);
    EXPECT_FALSE(Shown(display->banner));
    EXPECT_TRUE(Shown(display->quiet));
    EXPECT_EQ(display->Line(), "No win");
    // The line replaces the win altogether: a title left behind would still tell of a round that
    // is over.
    EXPECT_EQ(display->Title(), "");

    // The next round, or a lost double-up, clears it; so does hiding the table.
    display->Clear();
    EXPECT_FALSE(Shown(display->banner));
    EXPECT_FALSE(Shown(display->quiet));
    display->ShowBanner("FREE SPINS", "3 \u00d7 STRAWBERRY \u00b7 10 FREE SPINS");
    // While the screen is off, Shown is false whatever the display holds. Only after switching it
    // on again do the checks prove that hiding cleared the outcome.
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
    // The counter is compared with this start value, so the test doesn't depend on where it stood.
    const int before = display->told();
    struct Case {
        std::function<void()> show;
        const char* sentence;
    };
    // The sentence says "won 150" where the banner's title says YOU WIN, while a plain banner is
    // read as its title and detail. The budget is the one passed in, so it stays 2,100 whatever
    // was won.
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
    // The last win, 250 times its stake, is large enough for the overlay too, yet it adds one like
    // the others.
    EXPECT_EQ(display->told(), before + 4) << "each outcome counts once";
    display->SetDetail("LINE 2");
    EXPECT_EQ(display->told(), before + 4) << "the next line of the same win is no new outcome";
}

TEST_F(OutcomeDisplayTest, AButtonIsNamedByItsTextElseByWhatItDoes) {
    // Makes a button with a child label and returns its spoken name. Each call adds a new object
    // to the screen and none is removed.
    const auto button = [&](const char* name, const char* text, bool interactable = true) {
        platform::GameObject& object = scene->CreateObject(name, screen);
        object.AddComponent<platform::Button>().interactable = interactable;
        platform::GameObject& label = scene->CreateObject("Label", &object);
        label.AddComponent<platform::Text>().text = text;
        return reader_texts::ButtonName(object);
    };
    EXPECT_EQ(button("SpinButton", "SPIN"), "SPIN");
    EXPECT_EQ(button("Face", "17"), "17");
    // A line break in the label becomes a space, so the name reads as one phrase.
    EXPECT_EQ(button("LotsOf", "TWO\nLINES"), "TWO LINES");
    // With an empty label the name comes from the object's own name: some have a phrase of their
    // own, as here, and others read as their words set apart, such as "Card 2".
    EXPECT_EQ(button("BetUpButton", ""), "Raise the bet");
    EXPECT_EQ(button("PaytableCloseButton", ""), "Close");
    EXPECT_EQ(button("ShowOddsButton", ""), "Show odds");
    EXPECT_EQ(button("Card2", ""), "Card 2");
    EXPECT_EQ(button("GambleButton", "", false), "Gamble the win, not available");
    // "ON" alone would not tell which switch it is, so here the text follows the name instead of
    // replacing it.
    EXPECT_EQ(button("QuickSpinSwitch", "ON"), "Quick spin: ON") << "a switch says what it is of";
}

}  // namespace
