// The card double-up after a slot win: the odds rule, what doubling and collecting pay, the
// lost pick's automatic close, and what hiding the table does to a gamble.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "doubleup/card_game.h"
#include "support/slot_table_fixture.h"
#include "table/flip.h"

namespace {

// Two tests check the bare card rule and the draw without a table; the others gamble on a built
// slot table. There OpenGamble offers a stake, Pick takes a slot and whether it should win, and
// RevealPick runs on to the moment the outcome is told, so it comes before a check on bet, bank or
// buttons. The stake leaves the budget when the panel opens and only a collect brings the bank
// back, which is why budget checks read as start minus stakes plus collected bank.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

CardGame::Card MakeCard(std::int32_t valueID, std::int32_t typeID) {
    CardGame::Card card;
    card.valueID = valueID;
    card.typeID = typeID;
    return card;
}

TEST(CardRule, OnlyAStrictlyHigherValueWins) {
    const struct {
        std::int32_t pick, pickSuit, dealer, dealerSuit;
        bool wins;
    } cases[] = {
        {5, 0, 5, 3, false},  // a tie loses whatever the suits
        {5, 2, 5, 2, false}, {6, 0, 5, 3, true},    {0, 1, 12, 0, false},
        {12, 1, 0, 3, true}, {11, 3, 12, 3, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MakeCard(c.pick, c.pickSuit) > MakeCard(c.dealer, c.dealerSuit), c.wins)
            << c.pick << " over " << c.dealer;
    }
    // A valueID is two below the number on the card: 8 names the ten and 10 the queen.
    EXPECT_EQ(MakeCard(10, 3).GenerateCardName(), "queen_of_hearts");
    EXPECT_EQ(MakeCard(8, 0).GenerateCardName(), "10_of_clubs");
}

// Two independent draws tie once in 13 and the remaining 12/13 splits evenly between higher and
// lower, which leaves 6/13, about 0.46, for the pick.
TEST(CardRule, EveryCardIsEquallyLikelyAndAPickWinsSixTimesInThirteen) {
    // The fixed seed repeats the same draws on every run, so the statistical bounds below cannot
    // fail by chance now and then.
    platform::Random random(99);
    constexpr int kDraws = 52000;
    std::array<int, 52> seen{};
    int wins = 0;
    for (int i = 0; i < kDraws; ++i) {
        const CardGame::Card dealer = CardGame::GenerateCard(random);
        const CardGame::Card pick = CardGame::GenerateCard(random);
        // Suit times 13 plus value gives each card its own index from 0 to 51. Only the dealer's
        // cards are counted, so 52000 draws give 1000 per card on average.
        ++seen[static_cast<std::size_t>(dealer.typeID * 13 + dealer.valueID)];
        wins += pick > dealer ? 1 : 0;
    }
    const double expected = kDraws / 52.0;
    // The standard deviation of one card's count is sqrt(1000 * 51/52), about 31.3, so five of
    // them allow roughly 157 either way.
    const double cardError = std::sqrt(expected * (1 - 1 / 52.0));
    for (int count : seen)
        EXPECT_NEAR(count, expected, 5 * cardError);
    const double p = 6.0 / 13.0;
    // The same five deviations applied to the share of wins come to about 0.011 around 0.4615.
    EXPECT_NEAR(static_cast<double>(wins) / kDraws, p, 5 * std::sqrt(p * (1 - p) / kDraws));
}

class CardGameTest : public SlotTableTest {
protected:
    void BeforeBuild() override { user().SetBudget(10000); }
    std::string LabelOf(const platform::Ref<platform::Text>& label) const { return label->text; }
    bool PanelOpen() const { return cardGame->game->activeSelf(); }
    // Slot 0 is the open card on the left and slots 1 to 4 are the ones to pick from. A face-down
    // slot gives the path of the back, so this also tells whether a card has been turned.
    std::string CardPicture(int slot) const {
        return cardGame->cardButtons[static_cast<std::size_t>(slot)]
            ->gameObject()
            .GetComponent<platform::Image>()
            ->sprite.path();
    }
};

TEST_F(CardGameTest, TheStakeIsTheWinTakenBackFromTheBudget) {
    OpenGamble(150);
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(user().Budget(), 10000 - 150);
    EXPECT_EQ(cardGame->bet, 150);
    EXPECT_EQ(LabelOf(cardGame->betUI), "BET\n150");
    EXPECT_EQ(LabelOf(cardGame->doubleToUI), "DOUBLE TO\n300");
    EXPECT_EQ(LabelOf(cardGame->bankUI), "BANK\n0");
    EXPECT_EQ(CardPicture(0), "Images/Cards/" + cardGame->leftCard.GenerateCardName());
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(CardPicture(k), "Images/Cards/back");
    // The bank is still 0, so there is nothing to double or to collect before the first pick.
    EXPECT_FALSE(cardGame->doubleButton->interactable);
    EXPECT_FALSE(cardGame->collectButton->interactable);
}

TEST_F(CardGameTest, AGambleOfOneHundredWonThreeTimesPaysEightHundred) {
    OpenGamble(100);
    // A won pick moves the doubled stake into both bet and bank, and doubleTo shows one step
    // further: 100 becomes 200 with 400 next, then 400 with 800, then 800 with 1600.
    const struct {
        std::int32_t bet, doubleTo, bank;
    } afterWin[] = {{200, 400, 200}, {400, 800, 400}, {800, 1600, 800}};
    for (int round = 0; round < 3; ++round) {
        if (round > 0) {
            Press("DoubleButton");  // the whole bank is the new stake
            EXPECT_EQ(LabelOf(cardGame->betUI), "BET\n" + std::to_string(afterWin[round - 1].bank));
            EXPECT_EQ(LabelOf(cardGame->doubleToUI),
                      "DOUBLE TO\n" + std::to_string(2 * afterWin[round - 1].bank));
            EXPECT_EQ(LabelOf(cardGame->bankUI), "BANK\n0");
        }
        Pick(1 + round, true);
        RevealPick();
        EXPECT_EQ(cardGame->bet, afterWin[round].bet);
        EXPECT_EQ(cardGame->doubleTo, afterWin[round].doubleTo);
        EXPECT_EQ(cardGame->bank, afterWin[round].bank);
        EXPECT_TRUE(cardGame->doubleButton->interactable);
        EXPECT_TRUE(cardGame->collectButton->interactable);
    }
    EXPECT_EQ(Plays("Sounds/win"), 3);
    Press("CollectButton");
    EXPECT_FALSE(PanelOpen());
    // Only the first 100 was ever taken from the budget; the later stakes came out of the bank.
    // The result is 10000 - 100 + 800 = 10700.
    EXPECT_EQ(user().Budget(), 10000 - 100 + 800);
    EXPECT_EQ(manager->lastWonCredits, 800);
    EXPECT_EQ(Plays("Sounds/collect"), 1);
    // The collected win cannot be staked a second time.
    EXPECT_FALSE(manager->gamble->interactable);
    Frames(2);
    EXPECT_EQ(Displayed("WonValue"), 800);
}

TEST_F(CardGameTest, ALostPickClosesByItselfWithNothingPaid) {
    OpenGamble(100);
    Pick(3, false);
    // The frames spent on the reveal are kept so that the wait below can be counted from the pick
    // and not from here.
    const int revealed = RevealPick();
    EXPECT_EQ(cardGame->bank, 0);
    EXPECT_EQ(Plays("Sounds/lose"), 1);
    EXPECT_FALSE(cardGame->doubleButton->interactable);
    EXPECT_FALSE(cardGame->collectButton->interactable);
    // None of these presses may change the bank or close the panel early; the close belongs to the
    // timer alone.
    Press("Card1");          // ignored
    Press("CollectButton");  // not interactable
    Press("DoubleButton");
    EXPECT_EQ(cardGame->bank, 0);
    EXPECT_TRUE(PanelOpen());
    Frames(140 - 3 - revealed);  // 2.4 s after the pick
    EXPECT_TRUE(PanelOpen());
    Frames(20);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(user().Budget(), 10000 - 100);
    EXPECT_EQ(Plays("Sounds/collect"), 0);
    EXPECT_EQ(user().PendingWin(), 0);
}

// The pick is marked at once; its outcome (banner, sound, BANK, the buttons) is told on the
// frame its card shows its face, half way through the turn.
TEST_F(CardGameTest, APickIsMarkedAtOnceAndItsOutcomeToldWhenItsFaceShows) {
    const struct {
        bool win;
        const char* banner;  // the banner's title, or the quiet line
        const char* sound;
        const char* bank;
        bool buttons;
    } cases[] = {{true, "YOU WIN 200", "Sounds/win", "BANK\n200", true},
                 {false, "NOT HIGHER \u00b7 the stake is lost", "Sounds/lose", "BANK\n0", false}};
    // Both cases run on the same table, the lost one after the won one, so each must leave the
    // panel closed for the next OpenGamble.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.banner);
        OpenGamble(100);
        ASSERT_TRUE(PanelOpen());
        // Earlier rounds have already played sounds, so the checks compare with the counts taken
        // here and not with fixed numbers.
        const int sounds = Plays(c.sound);
        const int turns = Plays("Sounds/card_turn");
        Pick(2, c.win);
        platform::GameObject& mark = *cardGame->pickMarks[2];
        const Flip& flip = *cardGame->cardButtons[2]->gameObject().parent()->GetComponent<Flip>();
        EXPECT_TRUE(mark.activeInHierarchy());
        EXPECT_FALSE(cardGame->pickMarks[1]->activeSelf());
        EXPECT_EQ(Plays("Sounds/card_turn"), turns + 1);
        int frames = 1;
        // Every frame before the face shows is checked, because telling the result even one frame
        // early would give it away while the card is still turning.
        while (!flip.faceShown()) {
            EXPECT_FALSE(OutcomeTold()) << "frame " << frames;
            EXPECT_EQ(Plays(c.sound), sounds);
            EXPECT_EQ(LabelOf(cardGame->bankUI), "BANK\n0");
            EXPECT_EQ(LabelOf(cardGame->betUI), "BET\n100");
            EXPECT_FALSE(cardGame->collectButton->interactable);
            Frames(1);
            // The limit ends the test if the card never shows its face, where the loop would
            // otherwise run forever.
            ASSERT_LT(++frames, 30);
        }
        // At 60 frames a second 0.375 s is 22.5 frames, so frame 23 is the first on which the face
        // can show.
        EXPECT_EQ(frames, 23);  // 0.375 s into the 0.75 s turn
        EXPECT_TRUE(OutcomeTold());
        EXPECT_FALSE(Object("PickHint").activeSelf());
        const OutcomeDisplay& told = *cardGame->outcome;
        // A win is told in the banner's title and a loss in the quiet line, so the text is read
        // from a different place in each case.
        EXPECT_EQ(c.win ? told.Title() : told.Line(), c.banner);
        if (c.win) {
            EXPECT_EQ(told.Detail(), "HIGHER \u00b7 the stake is doubled");
        }
        EXPECT_EQ(Plays(c.sound), sounds + 1);
        EXPECT_EQ(LabelOf(cardGame->bankUI), c.bank);
        EXPECT_EQ(cardGame->collectButton->interactable, c.buttons);
        // The other cards turn 0.4 s after the pick, which is frame 24, and two frames past 23
        // gets beyond it. The three share one sound, hence a single extra play.
        Frames(2);
        EXPECT_EQ(Plays("Sounds/card_turn"), turns + 2) << "the other three turn together";
        if (c.win) {
            Press("DoubleButton");
            EXPECT_FALSE(mark.activeSelf());
            EXPECT_FALSE(OutcomeTold());
            EXPECT_TRUE(Object("PickHint").activeSelf());
            cardGame->Collect();  // closes it, as leaving the table does
        } else {
            // 160 frames are about 2.67 s, enough to pass the 2.5 s after which a lost gamble
            // closes.
            Frames(160);  // it closes by itself
        }
        EXPECT_FALSE(PanelOpen());
    }
}

TEST_F(CardGameTest, DoublingStraightAfterAPickDoesNotRevealTheNewCards) {
    OpenGamble(100);
    Pick(2, true);
    RevealPick();
    Press("DoubleButton");  // before the other cards of the last pick turned (0.4 s)
    // 90 frames are 1.5 s, long enough for a turn left over from the last pick to start and
    // finish. The angle is checked along with the picture so that a card stopped part way is
    // noticed too.
    Frames(90);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(CardPicture(k), "Images/Cards/back") << "slot " << k;
        EXPECT_EQ(cardGame->cardButtons[k]->gameObject().parent()->localEulerAngles.y, 0.0f);
    }
}

TEST_F(CardGameTest, HidingTheTableForfeitsTheGamble) {
    OpenGamble(100);
    Pick(1, true);
    // The pick was a winning one but its face has not shown yet; hiding the table at this point
    // still pays nothing.
    screen->SetActive(false);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(user().Budget(), 10000 - 100);
    EXPECT_EQ(user().PendingWin(), 0);
    EXPECT_EQ(manager->lastWonCredits, 0);
    EXPECT_EQ(Plays("Sounds/collect"), 0);
}

TEST_F(CardGameTest, ALostPicksLateCollectCannotCloseTheNextGamble) {
    OpenGamble(100);
    Pick(1, false);
    screen->SetActive(false);  // closes the lost gamble at once
    Frames(30);
    screen->SetActive(true);
    Frames(2);
    OpenGamble(250);
    ASSERT_TRUE(PanelOpen());
    Frames(200);  // well past the lost pick's 2.5 s
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(cardGame->bet, 250);
    // The new stake is still pending, where a stray collect from the first gamble would have
    // cleared it.
    EXPECT_EQ(user().PendingWin(), 250);
    Pick(2, true);
    RevealPick();
    Press("CollectButton");
    // The first stake is lost and the second comes back doubled: 10000 - 100 - 250 + 500 = 10150.
    EXPECT_EQ(user().Budget(), 10000 - 100 - 250 + 500);
}

TEST_F(CardGameTest, DoublingStopsWhereCreditsWouldNoLongerFit) {
    user().SetBudget(2000000000);
    const struct {
        std::int32_t stake;
        bool opens;
    } offers[] = {{1500000000, false}, {600000000, true}};
    // Doubling 1.5e9 gives 3e9, above the 32-bit limit of 2147483647, while 6e8 gives 1.2e9 and
    // fits. The refused offer comes first, so the budget check after the loop also shows that its
    // stake was not taken.
    for (const auto& offer : offers) {
        OpenGamble(offer.stake);
        EXPECT_EQ(PanelOpen(), offer.opens) << offer.stake;
    }
    EXPECT_EQ(user().Budget(), 2000000000 - 600000000);
    Pick(1, true);  // bank 1.2e9: a double would need 2.4e9
    RevealPick();
    EXPECT_EQ(cardGame->bank, 1200000000);
    EXPECT_FALSE(cardGame->doubleButton->interactable);
    EXPECT_TRUE(cardGame->collectButton->interactable);
    EXPECT_EQ(LabelOf(cardGame->doubleToUI), "DOUBLE TO\n-");
    // This calls the method directly, past the disabled button, because the method has to refuse
    // by itself. The bank stays and no new round begins, so the collect below still pays in full.
    cardGame->Double();
    EXPECT_EQ(cardGame->bank, 1200000000);
    EXPECT_FALSE(cardGame->gameActive);
    Press("CollectButton");
    EXPECT_EQ(user().Budget(), kMax);  // 1.4e9 + 1.2e9 stops at the limit
    EXPECT_FALSE(PanelOpen());
}

}  // namespace
