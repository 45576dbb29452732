/*
 * Checks the rules of a lotto play: the tables of odds and positions, the random draw, the prize
 * and the refusals. A test fills PickedBalls and RandomBalls by hand, or lets GenerateRandomBalls
 * append to the latter, and then asks Win for the prize. The prize is the odds of the draw on
 * which the sixth pick falls, times the bet that User holds at that moment. DrawWithPicksAt builds
 * draws with a known sixth hit, and ExpectFailure compares the text of an exception.
 */
#include "lotto/lotto_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "support/profile_fixture.h"

namespace {

using LottoTest = ProfileTest;

// Draws that put the six picks 1..6 at the given 1-based positions, other numbers elsewhere.
std::vector<std::int32_t> DrawWithPicksAt(const std::vector<int>& positions, int draws = 35) {
    // Zero marks a slot still free, which works because ball numbers start at 1.
    std::vector<std::int32_t> balls(static_cast<std::size_t>(draws), 0);
    std::int32_t pick = 1;
    // The first position belongs to pick 1, the next to pick 2: {3, 1} puts ball 1 third and ball
    // 2 first. Positions must be distinct and within 1..draws, as the index is not checked. A pick
    // without a position is never drawn.
    for (const int d : positions)
        balls[static_cast<std::size_t>(d - 1)] = pick++;
    // Fillers start above the picks, so they never count as hits. With five positions and 35 draws
    // they are 7..36, and ball 6 stays out.
    std::int32_t other = 7;
    for (auto& ball : balls) {
        if (ball == 0) ball = other++;
    }
    return balls;
}

template <typename Call>
void ExpectFailure(Call call, const std::string& message) {
    try {
        call();
        // Records the missing exception and returns normally, so the checks after it still run.
        ADD_FAILURE() << "no failure, expected: " << message;
    } catch (const std::exception& error) {
        EXPECT_EQ(error.what(), message);
    }
}

TEST_F(LottoTest, TheTablesByDrawNumber) {
    const struct {
        int d, x, y, odds;  // odds 0: no prize can fall on that draw
    } rows[] = {
        {1, -160, 420, 0},     {5, -160, 20, 0},      {6, -800, 420, 10000}, {10, -800, 0, 1000},
        {14, -800, -420, 150}, {15, -480, -210, 100}, {17, -480, -420, 80},  {18, -160, -210, 70},
        {23, 160, -420, 25},   {26, 480, -420, 10},   {27, 800, 420, 9},     {35, 800, -420, 1},
    };
    LottoGame game(48, 6, 35);
    const auto& positions = game.GetPositions();
    const auto& odds = game.GetOdds();
    ASSERT_EQ(positions.size(), 35u);
    // The sixth hit cannot fall before draw 6, so draws 6..35 need 30 entries and draw d is found
    // at index d - 6.
    ASSERT_EQ(odds.size(), 30u);
    for (const auto& row : rows) {
        EXPECT_EQ(positions[static_cast<std::size_t>(row.d - 1)], LottoGame::Position(row.x, row.y))
            << "draw " << row.d;
        if (row.odds > 0) {
            EXPECT_EQ(odds[static_cast<std::size_t>(row.d - 6)], row.odds) << row.d;
        }
    }
    for (std::size_t i = 1; i < odds.size(); ++i)
        EXPECT_LT(odds[i], odds[i - 1]);
    LottoGame other(48, 6, 35);
    // Equal addresses show that games of one configuration share their tables instead of holding
    // copies.
    EXPECT_EQ(&other.GetOdds(), &odds);
    EXPECT_EQ(&other.GetPositions(), &positions);
}

TEST_F(LottoTest, ADrawIsThirtyFiveDifferentNumbersEachEquallyLikely) {
    constexpr int kPlays = 4000;
    // One slot more than there are balls, so that a ball's number is its index; slot 0 stays
    // unused.
    std::vector<int> seen(49, 0);
    for (int i = 0; i < kPlays; ++i) {
        LottoGame game(48, 6, 35);
        game.GenerateRandomBalls();
        ASSERT_EQ(game.RandomBalls.size(), 35u);
        EXPECT_EQ(std::set<std::int32_t>(game.RandomBalls.begin(), game.RandomBalls.end()).size(),
                  35u);
        for (const std::int32_t ball : game.RandomBalls) {
            ASSERT_TRUE(ball >= 1 && ball <= 48) << ball;
            ++seen[static_cast<std::size_t>(ball)];
        }
    }
    const double p = 35.0 / 48.0;
    for (int n = 1; n <= 48; ++n) {
        // A ball is in a draw with chance 35/48, about 0.729. Five standard deviations over 4000
        // plays allow about 0.035 either way, so chance alone hardly ever fails this.
        EXPECT_NEAR(seen[static_cast<std::size_t>(n)] / static_cast<double>(kPlays), p,
                    5 * std::sqrt(p * (1 - p) / kPlays))
            << "ball " << n;
    }
}

// The draw as the rule states it: a uniform number in 1..N, drawn again while already drawn.
TEST_F(LottoTest, DrawsFollowThePlainRedrawRule) {
    // The second case starts with balls already present: a repeated 7 and a 99 outside the range
    // take nothing more from the pool, so 46 numbers are left for 40 draws. The last case draws
    // every ball, down to the only one left.
    for (const auto& [balls, draws, before] : {std::tuple{48, 35, std::vector<std::int32_t>{}},
                                               {48, 40, {7, 48, 99, 7}},
                                               {70, 35, {}},
                                               {63, 63, {}}}) {
        platform::SeedSource::Fix(static_cast<std::uint64_t>(balls * 100 + draws));
        LottoGame game(balls, 6, draws);
        game.RandomBalls = before;
        game.GenerateRandomBalls();
        // Fixed again to the same value, so that the generator below repeats the numbers the game
        // drew from. Any extra or missing call to the generator in the game would make the two
        // lists differ.
        platform::SeedSource::Fix(static_cast<std::uint64_t>(balls * 100 + draws));
        platform::Random same;  // the seed the model took
        std::vector<std::int32_t> expected = before;
        for (int i = 0; i < draws; ++i) {
            std::int32_t ball = same.Range(1, balls + 1);
            while (std::find(expected.begin(), expected.end(), ball) != expected.end())
                ball = same.Range(1, balls + 1);
            expected.push_back(ball);
        }
        EXPECT_EQ(game.RandomBalls, expected) << balls << " balls, " << draws << " draws";
    }
}

TEST_F(LottoTest, TheDrawOfTheSixthHitSetsThePrize) {
    const struct {
        const char* why;
        std::vector<int> positions;  // where picks 1..6 are drawn; 0 = not drawn
        int multiplier;
    } cases[] = {
        {"the first six drawn are the picks, in another order", {3, 1, 6, 2, 5, 4}, 10000},
        {"sixth hit at draw 14", {1, 14, 2, 3, 9, 4}, 150},
        {"sixth hit at draw 35", {35, 1, 2, 3, 4, 5}, 1},
        {"five hits and the sixth never drawn", {1, 2, 3, 4, 5}, 0},
    };
    User::GetInstance().IncreaseBet();  // 100
    for (const auto& test : cases) {
        LottoGame game(48, 6, 35);
        game.PickedBalls = {1, 2, 3, 4, 5, 6};
        game.RandomBalls = DrawWithPicksAt(test.positions);
        // For the first case the sixth hit is draw 6, so 10000 * 100 = 1000000 is due. The order
        // of the picks among the hits does not matter.
        EXPECT_EQ(game.Win(), test.multiplier * 100) << test.why;
    }
}

TEST_F(LottoTest, TheBetIsReadWhenThePlayIsPriced) {
    LottoGame game(48, 6, 35);
    game.PickedBalls = {6, 5, 4, 3, 2, 1};
    game.RandomBalls = DrawWithPicksAt({1, 2, 3, 4, 5, 35});
    EXPECT_EQ(game.Win(), 50);
    for (int i = 0; i < 6; ++i)
        User::GetInstance().IncreaseBet();
    // The same game is priced twice: its sixth hit on draw 35 has odds of 1, so the prize equals
    // the bet, first 50 and then 1000.
    EXPECT_EQ(game.Win(), 1000);
}

TEST_F(LottoTest, FailuresCarryTheirMessages) {
    for (const std::vector<std::int32_t>& picks :
         {std::vector<std::int32_t>{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6, 7}}) {
        LottoGame wrongCount(49, 6, 35);  // the count is checked before anything else
        wrongCount.PickedBalls = picks;
        ExpectFailure([&] { wrongCount.Win(); }, "Incorrect number of balls");
    }
    LottoGame shortDraw(48, 6, 20);
    EXPECT_EQ(shortDraw.GetOdds().size(), 30u) << "any k is accepted";
    for (const auto& [n, m] : {std::pair{49, 6}, {48, 5}}) {
        LottoGame unknown(n, m, 35);
        ExpectFailure([&] { unknown.GetOdds(); },
                      "ERROR: Cannot return Odds: unknow configuration (N,M,k)");
        ExpectFailure([&] { unknown.GetPositions(); },
                      "ERROR: Cannot return Positions: unknow configuration (N,M,k)");
        // As many picks as the game's own M, so that Win gets past its count check and fails on
        // the unknown configuration.
        unknown.PickedBalls.assign(static_cast<std::size_t>(m), 1);
        ExpectFailure([&] { unknown.Win(); },
                      "ERROR: Cannot return Odds: unknow configuration (N,M,k)");
    }
}

// More draws than the tables hold, or than there are balls: refused, never a read past the
// odds or a redraw loop without end.
TEST_F(LottoTest, PlaysBeyondTheTablesAreRefused) {
    LottoGame longDraw(48, 6, 40);
    longDraw.PickedBalls = {1, 2, 3, 4, 5, 6};
    // The sixth hit on draw 36 would need index 30, one past the last of the 30 odds.
    longDraw.RandomBalls = DrawWithPicksAt({1, 2, 3, 4, 5, 36}, 40);
    EXPECT_THROW(longDraw.Win(), std::out_of_range);

    LottoGame tooMany(48, 6, 49);
    ExpectFailure([&] { tooMany.GenerateRandomBalls(); },
                  "Cannot draw 49 distinct balls: only 48 of 48 are left");
    // The refusal comes before the first ball is added, so a failed call leaves no partial draw.
    EXPECT_TRUE(tooMany.RandomBalls.empty());
    LottoGame again(48, 6, 35);
    again.GenerateRandomBalls();
    // A second call adds to the first draw instead of replacing it; refused, it leaves the 35
    // balls as they were.
    EXPECT_THROW(again.GenerateRandomBalls(), std::invalid_argument) << "13 left for 35 draws";
    EXPECT_EQ(again.RandomBalls.size(), 35u);
}

}  // namespace
