/*
 * Runs whole simulations of the slot, poker and lotto games with fixed seeds and compares the
 * tallies with probabilities, exact figures and replays of the same run. Plan builds the options,
 * Simulate plays them to the end, and Summarize or the text, JSON and SVG writers turn the result
 * into what is checked. Tolerances are given in standard errors where chance is involved, and the
 * fixed seed and thread count make a pass or a failure repeatable. The last tests check the error
 * of the SD and the chart's axis helpers without a run.
 */
#include "tools/sim/simulation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <stdexcept>
#include <string>

#include "lotto/lotto_game.h"
#include "odds/figures.h"
#include "support/binomial.h"
#include "tools/sim/par_sheet.h"
#include "tools/sim/svg_chart.h"

namespace {

// Leaves the bet, the lotto picks and the exact figures at their defaults; tests that need others
// set them afterwards. The default bet is 50 credits, which the poker maximum and the JSON sheet
// test rely on.
sim::Options Plan(sim::Game game, std::uint64_t rounds, unsigned threads, std::uint64_t seed) {
    sim::Options options;
    options.game = game;
    options.rounds = rounds;
    options.threads = threads;
    options.seed = seed;
    return options;
}

// The stop flag stays false for the whole call, so the run plays every round asked for. The stop
// test calls sim::Simulate directly with a flag of its own.
sim::RunResult Simulate(const sim::Options& options) {
    const std::atomic<bool> keepGoing{false};
    return sim::Simulate(options, keepGoing);
}

// Everything a run counts, without its timing.
std::string Counted(const sim::RunResult& run) {
    // Each timed field is cut from its key up to the next comma, since its value changes from run
    // to run. Both keys must be in the sheet: if one were missing, find would give npos and erase
    // would throw.
    std::string text = sim::JsonSheet(run);
    for (const char* timed : {"\"seconds\":", "\"rounds_per_second\":"}) {
        const auto at = text.find(timed);
        text.erase(at, text.find(',', at) - at);
    }
    // The running totals at each checkpoint are added, so two runs that meet only at the end still
    // compare as different.
    for (const auto& c : run.tally.convergence) {
        text += ' ';
        text += std::to_string(c.rounds);
        text += ':';
        text += std::to_string(c.paid);
    }
    return text;
}

TEST(Simulation, TheSameSeedAndThreadsReplayBitForBit) {
    for (const sim::Game game : {sim::Game::Slot, sim::Game::Poker, sim::Game::Lotto}) {
        // The thread count is part of what a replay needs: each worker draws from its own seed, so
        // runs are compared only with runs on as many threads.
        for (const unsigned threads : {1u, 3u}) {
            const auto options = Plan(game, 20001, threads, 11);
            const sim::RunResult first = Simulate(options);
            const sim::RunResult second = Simulate(options);
            EXPECT_EQ(Counted(first), Counted(second)) << sim::GameName(game) << ", " << threads;
            EXPECT_EQ(first.tally.stats.Rounds(), 20001u);
            EXPECT_EQ(first.threads, threads);
            EXPECT_FALSE(first.interrupted);
            EXPECT_NE(Counted(first), Counted(Simulate(Plan(game, 20001, threads, 12))))
                << "another seed, another run";
        }
    }
}

// Poker: each hand pays bet x multiplier, and the multipliers average 23.232 / 9.169.
TEST(Simulation, PokerReturnsTheMultipliersMean) {
    const sim::RunResult run = Simulate(Plan(sim::Game::Poker, 300000, 2, 5));
    const sim::Summary s = sim::Summarize(run.tally.stats);
    // 2 x the 95 % half-width is about 4 standard errors.
    EXPECT_NEAR(s.rtp, 23.232 / 9.169, 2 * s.rtpCi95);
    EXPECT_NEAR(s.sd, 15.89, 0.5);
    // The top multiplier is 300 at the default bet of 50, or 15000 credits. The equality also
    // needs at least one such hand among the 300000, which the fixed seed settles.
    EXPECT_EQ(run.tally.stats.MaxWin(), 300 * 50);
}

// Lotto: the sixth hit falls on draw d with probability C(d - 1, 5) / C(48, 6).
TEST(Simulation, LottoReturnsWhatTheOddsPromise) {
    auto options = Plan(sim::Game::Lotto, 300000, 2, 6);
    options.bet = 100;
    const sim::RunResult run = Simulate(options);
    const double n = static_cast<double>(run.tally.stats.Rounds());
    double expected = 0.0;
    // A ticket wins when its sixth hit comes by draw 35; the index d - 6 puts draws 6 to 35 in
    // slots 0 to 29. These chances add up to C(35, 6) / C(48, 6), about 0.132, and the remaining
    // tickets add nothing to the return.
    for (int d = 6; d <= 35; ++d) {
        const double p = Binomial(d - 1, 5) / Binomial(48, 6);
        expected += p * LottoGame::Odds[static_cast<std::size_t>(d - 6)];
        const double share =
            static_cast<double>(run.tally.sixthHit[static_cast<std::size_t>(d - 6)]) / n;
        // Five standard errors of a share. For draw 35, p is 278256 / 12271512 = 0.0227, which
        // allows a difference of about 0.0014.
        EXPECT_NEAR(share, p, 5 * std::sqrt(p * (1 - p) / n) + 1e-9) << "draw " << d;
    }
    const sim::Summary s = sim::Summarize(run.tally.stats);
    EXPECT_NEAR(s.rtp, expected, 2 * s.rtpCi95);
    // Pins the odds table itself: a changed entry would move the expected value and could move the
    // simulated return with it, leaving the check above satisfied.
    EXPECT_NEAR(expected, 1.01935, 1e-5);
}

TEST(Simulation, FixedLottoPicksAreKept) {
    auto options = Plan(sim::Game::Lotto, 5000, 1, 3);
    options.picks = std::array<std::int32_t, 6>{1, 2, 3, 4, 5, 6};
    const sim::RunResult run = Simulate(options);
    EXPECT_NE(sim::TextSheet(run).find("picks: 1,2,3,4,5,6"), std::string::npos);
    EXPECT_NE(Counted(run), Counted(Simulate(Plan(sim::Game::Lotto, 5000, 1, 3))));
}

TEST(Simulation, TheSlotCountsEveryWinningLineBySymbolAndLength) {
    const sim::RunResult run = Simulate(Plan(sim::Game::Slot, 50000, 2, 8));
    std::uint64_t lines = 0;
    for (const auto& wins : run.tally.symbolWins)
        lines += wins[0] + wins[1] + wins[2];
    // A winning spin has at least one winning line and may have several, so the lines can
    // outnumber the hits but not fall below them.
    EXPECT_GE(lines, run.tally.stats.Hits());
    const auto strawberry = run.tally.symbolWins[9];
    EXPECT_EQ(strawberry[0] + strawberry[1] + strawberry[2], 0u) << "weight 0: never drawn";
    EXPECT_EQ(run.tally.freeSpins, 0);
    const sim::Summary s = sim::Summarize(run.tally.stats);
    EXPECT_GT(s.rtp, 0.5);
    EXPECT_GT(s.hitRate, 0.2);
}

TEST(Simulation, AStopRequestEndsTheRunWithWhatWasPlayed) {
    std::atomic<bool> stop{false};
    // The round limit is far more than the test could wait for, so the run ends through the flag
    // that the progress callback sets. Some rounds are played before that and must be kept in the
    // tally.
    const sim::RunResult run = sim::Simulate(Plan(sim::Game::Slot, sim::kMaxRounds, 2, 1), stop,
                                             [&](std::uint64_t, double) { stop = true; });
    EXPECT_TRUE(run.interrupted);
    EXPECT_GT(run.tally.stats.Rounds(), 0u);
    EXPECT_LT(run.tally.stats.Rounds(), sim::kMaxRounds);
    EXPECT_NE(sim::TextSheet(run).find("STOPPED EARLY"), std::string::npos);
    EXPECT_NE(sim::JsonSheet(run).find("\"interrupted\":true"), std::string::npos);
}

TEST(Simulation, ABetOffTheLadderIsRefused) {
    auto options = Plan(sim::Game::Lotto, 10, 1, 1);
    options.bet = 2000;
    EXPECT_THROW(Simulate(options), std::invalid_argument);
}

TEST(Simulation, SheetsAndChartCarryTheFigures) {
    const sim::RunResult run = Simulate(Plan(sim::Game::Poker, 20000, 2, 4));
    const std::string json = sim::JsonSheet(run);
    // The commas and closing quotes in these strings pin whole values: "schema":3, does not match
    // 30. The stake is 20000 rounds x 50 credits = 1000000.
    for (const char* field :
         {"\"schema\":3,", "\"game\":\"poker\"", "\"rounds\":20000", "\"seed\":\"4\"",
          "\"bet_credits\":50", "\"staked_credits\":1000000,", "\"paid_credits\":", "\"rtp\":",
          "\"rtp_ci95\":", "\"hit_rate\":", "\"sd_bets\":", "\"volatility_bets\":",
          "\"max_win_credits\":", "\"seconds\":", "\"rounds_per_second\":", "\"threads\":2",
          "\"hand_kinds\":"}) {
        EXPECT_NE(json.find(field), std::string::npos) << field;
    }
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(json.substr(json.size() - 2), "}\n");
    const std::string text = sim::TextSheet(run);
    for (const char* line : {"return to player", "hit rate", "volatility index", "largest win",
                             "100x+", "Straight Flush"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    const std::string svg = sim::SvgChart(run);
    // A reverse search from position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("<polygon"), std::string::npos) << "the confidence band";
    EXPECT_NE(svg.find("100x+"), std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST(Simulation, TheJsonSheetKeepsTheSeedExactAndNamesWhatItCounts) {
    // A seed above 2^53 would come back changed from a JSON number read as a double.
    auto slot = Plan(sim::Game::Slot, 3000, 1, 18446744073709551615ULL);
    const std::string slotJson = sim::JsonSheet(Simulate(slot));
    // This is 2^64 - 1, the largest seed; read as a double it would become 18446744073709551616,
    // so the sheet writes it as a string.
    EXPECT_NE(slotJson.find("\"seed\":\"18446744073709551615\""), std::string::npos) << slotJson;
    EXPECT_NE(slotJson.find("\"symbol_wins\":{\"orange\":{\"3\":"), std::string::npos) << slotJson;
    EXPECT_NE(slotJson.find(",\"4\":"), std::string::npos);
    EXPECT_NE(slotJson.find(",\"5\":"), std::string::npos);

    auto lotto = Plan(sim::Game::Lotto, 100, 1, 5);
    // Without fixed picks the member is still written, as null, so a reader finds it in either
    // case.
    EXPECT_NE(sim::JsonSheet(Simulate(lotto)).find("\"picks\":null,"), std::string::npos);
    lotto.picks = std::array<std::int32_t, 6>{3, 7, 19, 22, 30, 41};
    EXPECT_NE(sim::JsonSheet(Simulate(lotto)).find("\"picks\":[3,7,19,22,30,41],"),
              std::string::npos);
}

// The exact figures the odds library works out, and a run of each game around them: within a
// few of the run's standard errors, as the sheet reports them.
TEST(Simulation, SimulatedAndExactFiguresAgreeWithinTheirError) {
    for (const sim::Game game : {sim::Game::Slot, sim::Game::Poker, sim::Game::Lotto}) {
        SCOPED_TRACE(std::string(sim::GameName(game)));
        auto options = Plan(game, 400000, 2, 21);
        options.exact = true;
        const sim::RunResult run = Simulate(options);
        // The exact figures are optional and filled on request; the test has to end here if they
        // are absent, because they are dereferenced below.
        ASSERT_TRUE(run.exact);
        const sim::Summary s = sim::Summarize(run.tally.stats);
        const odds::Figures& e = run.exact->round;
        const double n = static_cast<double>(s.rounds);
        // The tolerance uses the exact SD, not the sampled one, so a run that happened to miss
        // rare big wins can't narrow its own margin.
        EXPECT_NEAR(s.rtp, e.rtp, 4.5 * e.Sd() / std::sqrt(n));
        EXPECT_NEAR(s.hitRate, e.hitRate, 4.5 * std::sqrt(e.hitRate * (1 - e.hitRate) / n));
        EXPECT_NEAR(s.sd, e.Sd(), 4.5 * sim::SdStandardError(run.tally.stats));
        const std::string text = sim::TextSheet(run);
        EXPECT_NE(text.find("exact, from the rules"), std::string::npos);
        EXPECT_NE(text.find(" SE\n"), std::string::npos) << "each distance in standard errors";
        const std::string json = sim::JsonSheet(run);
        for (const char* member :
             {"\"exact\":{\"rtp\":", "\"rtp_se_distance\":", "\"hit_rate_se_distance\":",
              "\"sd_se_distance\":", "\"double_ups\":["}) {
            EXPECT_NE(json.find(member), std::string::npos) << member;
        }
        // The same run without the request must leave no trace of the exact figures in either
        // sheet.
        options.exact = false;
        const sim::RunResult plain = Simulate(options);
        EXPECT_EQ(sim::TextSheet(plain).find("exact"), std::string::npos);
        EXPECT_EQ(sim::JsonSheet(plain).find("\"exact\""), std::string::npos);
    }
}

TEST(RoundStats, TheSdsErrorComesFromTheFourthMoment) {
    // Rounds paying 0 or 2 bets, half each: SD 1 bet; m4 = 1, so sqrt((1 - 1) / n) = 0 ...
    sim::RoundStats even(10);
    // The payouts alternate by index instead of being drawn, so exactly half are wins and the
    // moments have no sampling error. A radicand pushed below zero by rounding would give NaN and
    // fail the check.
    for (int i = 0; i < 1000; ++i)
        even.Add(i % 2 == 0 ? 0 : 20);
    EXPECT_NEAR(sim::SdStandardError(even), 0.0, 1e-9);
    // ... and 0 or 10 bets, one in ten: mean 1, mu2 9, mu4 = 0.9 x 1 + 0.1 x 6561 = 657,
    // SE = sqrt((657 - 81) / n) / (2 x 3) = 24 / 6 / sqrt(n).
    sim::RoundStats rare(10);
    for (int i = 0; i < 10000; ++i)
        rare.Add(i % 10 == 0 ? 100 : 0);
    // In general the error is sqrt((mu4 - mu2 squared) / n) / (2 x SD); with n = 10000 the root is
    // 100, which gives 0.04.
    EXPECT_NEAR(sim::SdStandardError(rare), 4.0 / 100.0, 1e-9);
}

TEST(SvgChart, AxisTicksAreRoundNumbersThatCoverTheRange) {
    const struct {
        double low, high;
        double first, step;
        int steps, decimals;
    } cases[] = {
        {140.7, 144.2, 140, 1, 5, 0},          // 140 % ... 145 %
        {141.3, 149.9, 140, 2, 5, 0},          // 140, 142, ... 150
        {142.97, 143.09, 142.95, 0.05, 3, 2},  // 142.95 ... 143.10
        {98.0, 106.0, 98, 2, 4, 0},           {0.5, 99.5, 0, 20, 5, 0},
        {100.0, 100.0, 100, 0.2, 5, 1},  // a flat line still gets an axis
    };
    for (const auto& c : cases) {
        // The first tick is a multiple of the step at or below the low end, and the steps run on
        // until they reach the high end: 142.97 to 143.09 gives 142.95 + 3 x 0.05 = 143.10.
        const sim::Ticks t = sim::RoundTicks(c.low, c.high);
        EXPECT_NEAR(t.first, c.first, 1e-9) << c.low << " " << c.high;
        EXPECT_NEAR(t.step, c.step, 1e-12) << c.low << " " << c.high;
        EXPECT_EQ(t.steps, c.steps) << c.low << " " << c.high;
        EXPECT_EQ(t.decimals, c.decimals) << c.low << " " << c.high;
        // The small slack absorbs rounding, as steps such as 0.05 have no exact binary form.
        EXPECT_LE(t.first, c.low + 1e-9);
        EXPECT_GE(t.first + t.step * t.steps, c.high - 1e-9);
    }
    // One power of ten is labelled in two ways: as the share 100 % / 10^power and as the count
    // 10^power. Power 5 is 0.001 % and 100k; from power 6 on, the shares shown are written as
    // powers of ten, so 10^-6 reads as 10⁻⁴ %.
    const struct {
        int power;
        const char* share;
        const char* rounds;
    } labels[] = {{0, "100 %", "1"},    {1, "10 %", "10"},      {2, "1 %", "100"},
                  {3, "0.1 %", "1k"},   {5, "0.001 %", "100k"}, {6, "10⁻⁴ %", "1M"},
                  {12, "10⁻¹⁰ %", "1T"}};
    for (const auto& l : labels) {
        EXPECT_EQ(sim::ShareDecadeLabel(l.power), l.share);
        EXPECT_EQ(sim::RoundsPowerLabel(l.power), l.rounds);
    }
}

}  // namespace
