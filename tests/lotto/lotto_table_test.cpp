// The lotto table as a player meets it: picking on the grid, the play and its refusals, the
// drawn balls arriving one every two seconds with their prize labels, the payout with its
// experience and level reward, and a draw that ends early being paid once.
#include <gtest/gtest.h>

#include "i18n/texts.h"
#include "lotto/selecter.h"
#include "platform/memory_preferences.h"
#include "profile/constants.h"
#include "support/lotto_table_fixture.h"
#include "table/big_win.h"
#include "table/outcome_display.h"

namespace {

std::vector<std::string> Texts(const std::vector<std::int32_t>& numbers) {
    std::vector<std::string> texts;
    for (const std::int32_t n : numbers)
        texts.push_back(std::to_string(n));
    while (texts.size() < BallsEngine::kSlots)
        texts.emplace_back();
    return texts;
}

int DrawnBallsOnThePlayground(const BallsEngine& engine) {
    int count = 0;
    for (int i = 0; i < engine.playground->childCount(); ++i) {
        const platform::GameObject* child = engine.playground->GetChild(i);
        if (child->GetComponent<Selecter>() != nullptr && !child->destroyPending()) ++count;
    }
    return count;
}

TEST_F(LottoTableTest, PickingTogglesABallAndASeventhPickReplacesTheOldest) {
    TapBall(9);
    EXPECT_EQ(Picks(), (std::vector<std::int32_t>{9}));
    TapBall(9);
    EXPECT_TRUE(Picks().empty()) << "a second tap lets the ball go";
    EXPECT_EQ(SlotTexts(), Texts({}));

    Pick({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(Picks(), (std::vector<std::int32_t>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(SlotTexts(), Texts({2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(Logged("selected 7"));
    EXPECT_EQ(Plays("Sounds/click"), 9);
    Seconds(1);
    // The dropped pick is back to its grid size; the kept ones have grown and stay grown.
    EXPECT_FLOAT_EQ(engine->GridBall(1)->localScale.x, BallsEngine::kGridScale);
    EXPECT_GT(engine->GridBall(7)->localScale.x, BallsEngine::kGridScale);
}

TEST_F(LottoTableTest, APlayWithoutSixPicksOrCreditsTakesNothing) {
    const struct {
        const char* name;
        int picks;
        std::int32_t budget;
        const char* error;
    } cases[] = {
        {"five picks", 5, 2000, "Pick 6 balls!!"},
        {"budget below the bet", 6, 49, ""},
        {"both", 5, 49, ""},
    };
    for (const auto& c : cases) {
        engine->ResetGame();
        Frames(1);
        user().SetBudget(c.budget);
        std::vector<std::int32_t> picks;
        for (int n = 1; n <= c.picks; ++n)
            picks.push_back(n * 3);
        Pick(picks);
        Press(kPlayButtonName);
        EXPECT_FALSE(engine->Drawing()) << c.name;
        EXPECT_EQ(user().Budget(), c.budget) << c.name;
        EXPECT_EQ(engine->errorLabel->text, c.error) << c.name;
        EXPECT_TRUE(Shown("BallGrid")) << c.name;
        EXPECT_EQ(Shown("PlayHint"), c.budget < 50) << c.name;
        EXPECT_EQ(engine->GridBall(48) != nullptr, true) << c.name;
    }
}

// While the player picks, the prizes stand beside the grid, and the pick error goes once six
// are picked; while the balls fly the table counts them and the hits.
TEST_F(LottoTableTest, ThePrizesShowWhilePickingAndTheDrawCountsItsHits) {
    ASSERT_TRUE(Shown("LottoPrizes"));
    const auto prize = [this](int ball) {
        return scene->Find("Prize" + std::to_string(ball))->GetComponent<platform::Text>()->text;
    };
    EXPECT_EQ(prize(6), "x10,000");
    EXPECT_EQ(prize(22), "x30");
    EXPECT_EQ(prize(35), "x1");

    const std::vector<std::int32_t> picks = PicksWinningAt(20);
    Pick({picks.begin(), picks.end() - 1});
    Press(kPlayButtonName);
    EXPECT_EQ(engine->errorLabel->text, "Pick 6 balls!!");
    TapBall(picks.back());
    Frames(1);
    EXPECT_EQ(engine->errorLabel->text, "") << "six are picked";

    Press(kPlayButtonName);
    ASSERT_TRUE(engine->Drawing());
    EXPECT_FALSE(Shown("LottoPrizes"));
    const platform::Text& progress = *engine->progress;
    int hits = 0;
    while (engine->Drawing()) {
        Frames(1);
        if (engine->Hits() == hits) continue;
        hits = engine->Hits();
        EXPECT_NE(progress.text.find(" \u00b7 " + std::to_string(hits) + " of 6 drawn"),
                  std::string::npos)
            << progress.text;
        EXPECT_TRUE(Shown("DrawProgress"));
    }
    EXPECT_EQ(hits, 6);
    EXPECT_FALSE(Shown("DrawProgress")) << "the outcome says it now";
    EXPECT_EQ(engine->outcome->Detail(), "all six by ball 20");
}

// Each drawn ball appears k x 2 s after the play, is the showcase ball at its middle and rests
// at its place 4 s after it appeared, at 30 and at 144 frames per second.
TEST_F(LottoTableTest, DrawnBallsArriveEveryTwoSecondsAndRestFourSecondsLater) {
    for (const float fps : {30.0f, 144.0f}) {
        const float step = 1.0f / fps;
        engine->ResetGame();
        Frames(1);
        PlayWinningAt(0);
        const std::vector<std::int32_t> drawn = engine->lottoGame->RandomBalls;
        std::vector<double> appeared, rested;
        std::vector<platform::Ref<Selecter>> balls;
        double t = 0;
        while (engine->Drawing() || rested.size() < drawn.size()) {
            ASSERT_LT(t, 90.0) << fps;
            Frames(1, step);
            t += step;
            while (static_cast<int>(appeared.size()) < DrawnBallsOnThePlayground(*engine)) {
                appeared.push_back(t);
                const platform::GameObject* ball =
                    engine->playground->GetChild(static_cast<int>(appeared.size()));
                balls.emplace_back(ball->GetComponent<Selecter>());
            }
            for (std::size_t k = rested.size(); k < balls.size(); ++k) {
                if (!balls[k] || balls[k]->isMoving) break;
                rested.push_back(t);
            }
        }
        ASSERT_EQ(appeared.size(), drawn.size());
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            const double placed = 2.0 * static_cast<double>(k);
            // A wait resumes on the first frame that reaches it (its sum of frame times may
            // round a frame late over a minute); the flight starts there.
            EXPECT_GE(appeared[k], placed - 1e-3) << fps << " ball " << k;
            EXPECT_LE(appeared[k], placed + 2.01 * step) << fps << " ball " << k;
            EXPECT_NEAR(rested[k] - appeared[k], 4.0, 1.01 * step + 1e-3) << fps << " ball " << k;
            const LottoGame::Position p = LottoGame::PositionsFinal[k];
            const platform::GameObject& ball = balls[k]->gameObject();
            EXPECT_EQ(ball.localPosition, (platform::Vec3{static_cast<float>(p.first - 20),
                                                          static_cast<float>(p.second), 0}));
            const auto& picks = engine->lottoGame->PickedBalls;
            if (std::find(picks.begin(), picks.end(), drawn[k]) == picks.end()) {
                EXPECT_EQ(ball.localScale.x, 1.0f) << "a ball that missed rests at its size";
            } else {
                EXPECT_GE(ball.localScale.x, 1.0f) << "a drawn pick pulses";
                EXPECT_LE(ball.localScale.x, 1.25f) << "a drawn pick pulses";
            }
            EXPECT_EQ(balls[k]->LabelText(), std::to_string(drawn[k]));
        }
    }
}

TEST_F(LottoTableTest, TheLabelsFromTheSixthPlaceOnShowTheirMultipliers) {
    PlayWinningAt(0);
    RunUntilPaid();
    ASSERT_EQ(engine->oddsLabels.size(), LottoGame::Odds.size());
    for (std::size_t i = 0; i < engine->oddsLabels.size(); ++i) {
        const platform::GameObject& label = *engine->oddsLabels[i];
        EXPECT_EQ(label.GetComponent<platform::Text>()->text,
                  std::string("x").append(i18n::Count(LottoGame::Odds[i])));
        const LottoGame::Position p = LottoGame::PositionsFinal[i + 5];
        EXPECT_EQ(label.parent(), engine->textColumn.get());
        EXPECT_NEAR(label.localPosition.x, static_cast<float>(p.first + 100), 1e-3f);
        EXPECT_NEAR(label.localPosition.y, static_cast<float>(p.second), 1e-3f);
    }
}

// What the table says of a draw, as every table tells an outcome: the prize in the banner with
// the ball that brought the last pick (celebrated from 20 times the bet on, with its own sound),
// or how many of the six were drawn.
TEST_F(LottoTableTest, ADrawPaysItsPrizeAndExperienceAndSaysWhatItWonOrHowManyWereDrawn) {
    const struct {
        int lastPickAt;  // 0: a loss
        int betSteps;    // up the ladder from 50
        std::int32_t stake;
        std::int32_t win;
        std::int32_t levelReward;
    } cases[] = {
        {6, 2, 200, 10000 * 200, 100},  // 20000 experience: level 2, once per addition
        {35, 0, 50, 50, 0},
        {15, 6, 1000, 100 * 1000, 100},
        {0, 3, 300, 0, 0},
    };
    for (const auto& c : cases) {
        const std::string name = std::string("last pick at ").append(std::to_string(c.lastPickAt));
        {
            platform::PreferencesTransaction reset(store);
            store.SetInt("Level", 1);
            store.SetInt("TotalExperience", 0);
            store.SetInt("_currentBet", c.betSteps);
        }
        engine->ResetGame();
        Frames(1);
        const std::int32_t before = user().Budget();
        const int wins = Plays("Sounds/win"), losses = Plays("Sounds/lose");
        const int megaWins = Plays("Sounds/mega_win");
        const int goodBalls = Plays("Sounds/ball");
        const bool celebrated = c.win >= 50 * c.stake;
        PlayWinningAt(c.lastPickAt);
        EXPECT_EQ(user().Budget(), before - c.stake) << name;
        RunUntilPaid();
        EXPECT_EQ(user().Budget(), before - c.stake + c.win + c.levelReward) << name;
        EXPECT_EQ(user().TotalExperience(), c.win / Constants::EXPFACTOR) << name;
        EXPECT_EQ(user().PendingWin(), 0) << name;
        const OutcomeDisplay& told = *engine->outcome;
        if (c.win > 0) {
            EXPECT_EQ(told.Title(), "YOU WIN " + i18n::Count(c.win)) << name;
            EXPECT_EQ(told.Detail(), "all six by ball " + std::to_string(c.lastPickAt)) << name;
        } else {
            EXPECT_EQ(told.Line(), "5 of 6 drawn \u00b7 try again") << name;
        }
        EXPECT_EQ(engine->bigWin->Showing(), celebrated) << name;
        engine->bigWin->Skip();
        EXPECT_EQ(Shown("LevelUpPopup"), c.levelReward > 0) << name;
        EXPECT_TRUE(Shown(kReplayButtonName)) << name;
        Frames(40);  // the last ball is marked at the middle of its flight
        EXPECT_EQ(Plays("Sounds/win") - wins, c.win > 0 && !celebrated ? 1 : 0) << name;
        EXPECT_EQ(Plays("Sounds/mega_win") - megaWins, celebrated ? 1 : 0) << name;
        EXPECT_EQ(Plays("Sounds/lose") - losses, c.win > 0 ? 0 : 1) << name;
        EXPECT_EQ(Plays("Sounds/ball") - goodBalls, c.win > 0 ? 6 : 5) << name;
        EXPECT_EQ(engine->topBar->totalWon->text, i18n::Count(c.win)) << name;
        const auto rounds = store.LastRounds(1);
        ASSERT_EQ(rounds.size(), 1u) << name;
        EXPECT_EQ(rounds[0].game, "lotto");
        EXPECT_EQ(rounds[0].stake, c.stake);
        EXPECT_EQ(rounds[0].win, c.win);
        EXPECT_EQ(rounds[0].outcome,
                  c.win > 0 ? "all six by ball " + std::to_string(c.lastPickAt) : "no hit");
        engine->ClosePopUp();
    }
}

TEST_F(LottoTableTest, AStakedDrawIsPricedOnItsStakeWhateverHappensToTheBet) {
    PlayWinningAt(7);
    Seconds(5);
    Press("BetUpButton");  // resting during the draw
    EXPECT_EQ(user().CurrentBet(), 50);
    user().IncreaseBet();  // and should the bet move another way, the prize does not
    user().IncreaseBet();
    RunUntilPaid();
    EXPECT_EQ(user().Budget(), 2000 - 50 + 7500 * 50 + 100);
}

TEST_F(LottoTableTest, HidingTheTableMidDrawPaysItOnceAndShowingItDealsAFreshGrid) {
    PlayWinningAt(10);
    const std::int32_t win = 1000 * 50, reward = 100;
    Seconds(9);
    screen->SetActive(false);
    EXPECT_FALSE(engine->Drawing());
    EXPECT_EQ(user().Budget(), 2000 - 50 + win + reward);
    EXPECT_EQ(user().PendingWin(), 0);
    EXPECT_FALSE(user().LevelUp());
    EXPECT_EQ(user().AmountLevel(), 0);
    Frames(1);
    screen->SetActive(true);
    Frames(1);
    EXPECT_TRUE(Picks().empty());
    EXPECT_EQ(DrawnBallsOnThePlayground(*engine), 0);
    EXPECT_FALSE(Shown("Playground"));
    EXPECT_TRUE(engine->oddsLabels.empty());
    EXPECT_NE(engine->GridBall(1), nullptr);
    EXPECT_EQ(engine->respawn->childCount(), BallsEngine::kBalls);
    Seconds(80);
    EXPECT_EQ(user().Budget(), 2000 - 50 + win + reward) << "paid once";
    EXPECT_EQ(store.LastRounds(10).size(), 1u);
}

TEST_F(LottoTableTest, ALevelReachedByALottoWinIsRewardedOnceWithItsPopup) {
    {
        platform::PreferencesTransaction setup(store);
        store.SetInt("TotalExperience", 49);
        store.SetInt("_currentBet", 6);  // 1000: the 35th draw wins 1000 and 10 experience
    }
    PlayWinningAt(35);
    RunUntilPaid();
    EXPECT_EQ(user().Level(), 2);
    EXPECT_EQ(user().Budget(), 2000 - 1000 + 1000 + 100);
    EXPECT_TRUE(Shown("LevelUpPopup"));
    EXPECT_EQ(engine->topBar->reward->text, "100");
    EXPECT_FALSE(user().LevelUp()) << "spent once shown";
    EXPECT_EQ(user().AmountLevel(), 0);
    engine->ClosePopUp();

    // Later wins that raise no level show no popup and pay no reward, even with a flag left set
    // by another table.
    user().SetLevelUp(true);
    for (const int lastPickAt : {35, 0}) {
        const std::int32_t before = user().Budget();
        Press(kNewGameButtonName);
        PlayWinningAt(lastPickAt);
        RunUntilPaid();
        EXPECT_FALSE(Shown("LevelUpPopup")) << lastPickAt;
        EXPECT_EQ(user().Budget(), before - 1000 + (lastPickAt > 0 ? 1000 : 0)) << lastPickAt;
    }
}

// REPLAY plays the same six numbers again at once, as its name says; with a budget below the
// bet they wait on the grid for PLAY. NEW GAME clears them.
TEST_F(LottoTableTest, ReplayPlaysTheSixNumbersAgainAtOnceAndNewGameClearsThem) {
    PlayWinningAt(0);
    const std::vector<std::int32_t> played = Picks();
    RunUntilPaid();
    EXPECT_TRUE(Shown(kNewGameButtonName));
    EXPECT_FALSE(Shown(kPlayButtonName));
    const std::int32_t before = user().Budget();
    Press(kReplayButtonName);
    EXPECT_TRUE(engine->Drawing()) << "the replayed numbers play at once";
    EXPECT_EQ(user().Budget(), before - 50);
    EXPECT_EQ(Picks(), played);
    EXPECT_EQ(SlotTexts(), Texts(played));
    EXPECT_FALSE(Shown(kReplayButtonName));
    RunUntilPaid();

    user().SetBudget(20);
    Press(kReplayButtonName);
    EXPECT_FALSE(engine->Drawing());
    EXPECT_EQ(Picks(), played);
    EXPECT_TRUE(Shown(kPlayButtonName));
    EXPECT_EQ(user().Budget(), 20);

    user().SetBudget(2000);
    Press(kPlayButtonName);
    ASSERT_TRUE(engine->Drawing());
    RunUntilPaid();
    Press(kNewGameButtonName);
    EXPECT_TRUE(Picks().empty());
    EXPECT_EQ(engine->respawn->childCount(), BallsEngine::kBalls);
}

// A save that no longer takes writes: the table starts no draw it could not keep.
class LottoSaveFailedTest : public LottoTableTest {
protected:
    struct FailingStore : platform::MemoryPreferences {
        std::string WriteError() const override { return failure; }
        std::string failure;
    };
    void BeforeBuild() override { User::Install(failing, &leaderboard); }
    FailingStore failing;
};

TEST_F(LottoSaveFailedTest, NoDrawStartsWhileTheSaveTakesNoWrites) {
    failing.failure = "disk full";
    Pick(PicksWinningAt(0));
    Press(kPlayButtonName);
    EXPECT_FALSE(engine->Drawing());
    EXPECT_EQ(user().Budget(), 2000);
    failing.failure.clear();
    Press(kPlayButtonName);
    EXPECT_TRUE(engine->Drawing());
    EXPECT_EQ(user().Budget(), 2000 - 50);
}

}  // namespace
