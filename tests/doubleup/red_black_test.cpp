// The red/black double-up over the poker table: calls, the stake, the history strip and what
// the save keeps of it.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "cards/card_vocabulary.h"
#include "doubleup/i_double.h"
#include "support/poker_table_fixture.h"
#include "table/outcome_display.h"

namespace {

using RedBlackTest = PokerTableTest;

// Call's first argument picks the colour (false is black, as the stored round shows) and its
// second says whether the call is right. OpenRedBlack's second argument is the amount put at risk,
// which game.Bet then holds.
TEST_F(RedBlackTest, ARightCallOn300Makes600AndCollectingAddsItWith6Experience) {
    RedBlackManager& game = OpenRedBlack(300, 300);
    // Read once the overlay is open, so the later difference is what the collect alone pays: the
    // doubled 300, that is 600.
    const std::int32_t budget = user().Budget();
    Call(false, true);
    EXPECT_EQ(game.Bet, 600);
    EXPECT_EQ(game.outcome->Title(), "YOU WIN 600");
    EXPECT_EQ(game.outcome->Detail(), "RIGHT \u00b7 the stake is doubled");
    EXPECT_EQ(user().PokerPendingWin(), 600);
    EXPECT_TRUE(Logged("Bet was doubled"));
    EXPECT_TRUE(game.canClick) << "a call or a collect is taken during the second that follows";
    EXPECT_FALSE(game.gameIsRunning);
    Seconds(1.05f);
    EXPECT_TRUE(game.gameIsRunning) << "the flicker resumes after a second";
    Press("RedBlackCollectButton");
    EXPECT_EQ(user().Budget(), budget + 600);
    EXPECT_EQ(user().TotalExperience(), 6);
    EXPECT_EQ(store.LastRounds(1).at(0).outcome, "Three of a Kind, black right");
    Seconds(1.0f);
    EXPECT_EQ(Displayed("WonValue"), 600);
    // The table shows what the collect paid, not the hand's first win.
    EXPECT_EQ(manager->outcome->Title(), "YOU WIN 600");
    EXPECT_EQ(manager->outcome->Detail(), "doubled 1 time, collected");
}

// With reduce motion the big card shows its back instead of flickering through faces, and the
// flicker's draws are made all the same: the engine's generator ends where it would have.
TEST_F(RedBlackTest, ReduceMotionShowsTheCardsBackAndDrawsWhatTheFlickerDraws) {
    // Index 0 holds the generator's state after the moving pass, index 1 after the calm one.
    platform::Random::State drawn[2];
    for (const bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "reduce motion" : "moving");
        user().Settings().SetReduceMotion(calm);
        // The setting is made before the rebuild, so it has to reach the new scene through the
        // save.
        Build();
        RedBlackManager& game = OpenRedBlack(300, 300);
        // Seeded after the overlay opens, so nothing drawn while dealing counts and both passes
        // start from the same state.
        scene->random().Seed(99);
        std::set<std::string> shown;
        for (int frame = 0; frame < 120; ++frame) {
            Frames(1);
            shown.insert(game.cardImage->sprite.path());
        }
        // Taken after the same 120 frames in both passes; a different frame count would make the
        // two states incomparable.
        drawn[calm ? 1 : 0] = scene->random().GetState();
        if (calm) {
            EXPECT_EQ(shown, std::set<std::string>{std::string(cards::kBackPicture)});
        } else {
            EXPECT_GT(shown.size(), 10u) << "the faces flicker";
        }
    }
    // Equal states alone would also result if neither pass drew anything, so the next check
    // compares one of them with a generator that was only seeded.
    EXPECT_EQ(drawn[0], drawn[1]);
    EXPECT_NE(drawn[0], platform::Random(99).GetState()) << "the flicker drew";
}

TEST_F(RedBlackTest, AWrongCallLosesTheStakeAndClosesTwoSecondsLaterWithEverythingDead) {
    RedBlackManager& game = OpenRedBlack(300, 300);
    const std::int32_t budget = user().Budget();
    // The reference turns false once the overlay is destroyed. The plain `game` reference cannot
    // tell, so it is not used after the closing time.
    const platform::Ref<platform::GameObject> overlay(&game.gameObject());
    // Three of a kind pays 900 on the stake of 300. This is checked first so that the empty banner
    // after the wrong call means it was cleared, not that it was never shown.
    ASSERT_EQ(manager->outcome->Title(), "YOU WIN 900") << "the hand's win";
    EXPECT_EQ(LitPayRows(), (std::vector<std::int32_t>{HandGenerator::kThreeOfaKind}));
    Call(true, false);
    EXPECT_EQ(game.outcome->Line(), "WRONG \u00b7 the stake is lost");
    // Nothing of the hand's win stays on the table: not its banner, its row or its cards' glow.
    EXPECT_EQ(manager->outcome->showing(), OutcomeDisplay::Showing::Nothing);
    EXPECT_TRUE(LitPayRows().empty());
    for (int k = 0; k < PokerGameManager::kCards; ++k)
        EXPECT_FALSE(Object("Highlight" + std::to_string(k)).activeSelf()) << k;
    EXPECT_EQ(Plays("Sounds/lose"), 1);
    EXPECT_EQ(user().PokerPendingWin(), 0);
    // The round is logged with what was finally won, 0, and not with the 900 of the hand.
    EXPECT_TRUE(Logged("deal: stake 300 won 0"));
    // The presses land 0.5, 1.0 and 1.5 seconds after the call, while the overlay is still there,
    // and none may pay, start a new call or give experience. The 0.6 seconds that follow bring the
    // total to 2.1, just past the closing time.
    for (const char* button : {"RedButton", "BlackButton", "RedBlackCollectButton"}) {
        Seconds(0.5f);
        Press(button);
    }
    EXPECT_EQ(user().Budget(), budget);
    EXPECT_EQ(user().TotalExperience(), 0);
    EXPECT_EQ(Displayed("WonValue"), 0);
    EXPECT_TRUE(overlay) << "1.5 s after the call";
    Seconds(0.6f);
    EXPECT_FALSE(overlay) << "2 s after the call";
    EXPECT_EQ(RedBlack(), nullptr);
}

// ChooseCard returns true for a black card. Suits 0 and 2 must give true, 1 and 3 false.
TEST_F(RedBlackTest, ClubsAndSpadesAreBlackDiamondsAndHeartsRed) {
    RedBlackManager& game = OpenRedBlack(50, 100);
    for (std::int32_t suit = 0; suit < 4; ++suit) {
        RigNextSuit(suit);
        EXPECT_EQ(game.ChooseCard(), suit == 0 || suit == 2) << suit;
    }
    // The colour can also be told from a card's name, without a suit number.
    EXPECT_TRUE(cards::IsRed("queen_of_hearts"));
}

TEST_F(RedBlackTest, TheHistoryRotatesIsWrittenAfterEveryRevealAndSurvivesARestart) {
    // The very first opening finds no keys and stores four cards.
    EXPECT_FALSE(store.HasKey("lastCard1"));
    // Opening the overlay is what fills the four missing keys, so the store is read only after it.
    RedBlackManager& game = OpenRedBlack(50, 100);
    std::vector<std::string> shown;
    for (int k = 1; k <= 4; ++k) {
        const std::string name = store.GetString(RedBlackManager::HistoryKey(k));
        EXPECT_TRUE(RedBlackManager::IsCardName(name)) << name;
        shown.push_back(name);
    }
    // Key 1 matches the first element of lastCards: keys count from 1, the vector from 0.
    EXPECT_EQ(game.lastCards, shown);
    Call(true, true);
    const std::string revealed = game.lastCards.front();
    // The revealed card enters at the front and the oldest drops out: with A, B, C, D stored and E
    // revealed, the keys hold E, A, B, C.
    const std::vector<std::string> expected{revealed, shown[0], shown[1], shown[2]};
    // No time passes between the call and these reads, so the history has to be written at the
    // reveal itself and not when the overlay closes.
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(store.GetString(RedBlackManager::HistoryKey(k)), expected[k - 1]) << k;
    Seconds(1.2f);  // the strip shows a revealed card once the flicker resumes
    const auto* first = game.lastCardsGO.front()->GetChild(1)->GetComponent<platform::Image>();
    EXPECT_EQ(first->sprite.path(), "Images/Cards/" + revealed);

    Build();  // a restart over the same save
    RedBlackManager& again = OpenRedBlack(50, 100);
    // Opening again must read the stored cards back and not draw four new ones.
    EXPECT_EQ(again.lastCards, expected);
}

// The flicker redraws the strip nine times a second; the log says so only when it changes.
TEST_F(RedBlackTest, TheHistoryStripIsLoggedWhenItChangesNotAtEveryFlicker) {
    const auto stripLines = [this] {
        int count = 0;
        // Searching backwards from position 0 can match only at the start of a line, so this
        // counts lines that begin with the phrase.
        for (const auto& line : logged)
            count += line.rfind("red/black: the strip shows ", 0) == 0 ? 1 : 0;
        return count;
    };
    logged.clear();
    OpenRedBlack(50, 100);
    // Ten seconds at nine redraws a second is about 90 redraws, for a single line in the log.
    Seconds(10.0f);
    EXPECT_EQ(stripLines(), 1) << "drawn when the overlay opened";
    EXPECT_TRUE(Logged("red/black: the strip shows 4 of the last 4 cards"));
    Call(true, true);
    Seconds(10.0f);
    // The log is not cleared in between, so 2 means one line more than before the call.
    EXPECT_EQ(stripLines(), 2) << "and again when the revealed card entered it";
}

TEST_F(RedBlackTest, ADamagedHistoryValueIsReplacedByACardAndLoggedOnce) {
    // The bad value has to be in the store before the overlay opens, since opening is when the
    // history is read and repaired.
    store.SetString("lastCard2", "joker");
    OpenRedBlack(50, 100);
    const std::string repaired = store.GetString("lastCard2");
    EXPECT_TRUE(RedBlackManager::IsCardName(repaired)) << repaired;
    EXPECT_TRUE(Logged("red/black: lastCard2 held \"joker\", not a card; replaced by " + repaired));
    Press("RedBlackCollectButton");
    // Only lines added from here on are searched, because the first opening rightly logged the
    // repair.
    const std::size_t lines = logged.size();
    OpenRedBlack(50, 100);
    for (std::size_t i = lines; i < logged.size(); ++i)
        EXPECT_EQ(logged[i].find("not a card"), std::string::npos) << logged[i];
}

// The strip belongs to the overlay: many winning hands leave no objects behind.
TEST_F(RedBlackTest, AThousandDoubleUpsLeaveNoMoreObjectsThanOne) {
    user().SetBudget(1000000);
    // An assertion that fails in here leaves only this lambda, not the whole test.
    const auto playOne = [&] {
        manager->ClosePopUp();  // a level reached on the way
        DealAndWait(HandGenerator::kThreeOfaKind);
        ASSERT_NE(RedBlack(), nullptr);
        Press("RedBlackCollectButton");
        Frames(1);
    };
    playOne();
    // The baseline follows one full round, so objects that the first double-up creates and the
    // table keeps are not mistaken for growth.
    const int afterOne = ObjectCount();
    for (int i = 0; i < 999; ++i)
        playOne();
    EXPECT_EQ(ObjectCount(), afterOne);
}

TEST_F(RedBlackTest, ACallWhoseDoubledStakeWouldNotFitIsRefusedAndCollectStillPays) {
    // This is 1073741824, the smallest amount that cannot be doubled: twice it is 2147483648, one
    // more than a 32-bit signed integer holds.
    const std::int32_t tooBig = std::numeric_limits<std::int32_t>::max() / 2 + 1;
    RedBlackManager& game = OpenRedBlack(50, tooBig);
    // With an empty budget the collect ends at 1073741924, which still fits.
    user().SetBudget(0);
    Frames(1);
    EXPECT_FALSE(game.redButton->interactable);
    // Called directly, past the disabled buttons, to show that the methods refuse by themselves
    // and leave the stake and the overlay usable.
    game.ChooseRed();
    game.ChooseBlack();
    EXPECT_EQ(game.Bet, tooBig);
    EXPECT_TRUE(game.canClick);
    Press("RedBlackCollectButton");
    EXPECT_EQ(user().Budget(), tooBig + 100) << "and the level-2 reward its experience reached";
}

TEST(RedBlackDouble, KeepsTheAmountItIsGiven) {
    RedBlackDouble gamble;
    IDouble& vocabulary = gamble;
    // Called through the interface; the amount is stored as given, 300 and not 600.
    vocabulary.Double(300);
    EXPECT_EQ(gamble.InitialBet, 300);
}

}  // namespace
