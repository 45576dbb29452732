/*
 * Draws many poker hands under a fixed seed and compares them with the kinds, payouts and win
 * flags expected of them. Card names from the generator go through Parse into rank and suit
 * indexes, and the small helpers turn those into tallies that the assertions read. Hands are drawn
 * by the generator object while Shuffle uses the shared HandGenerator::rng, so a replay has to fix
 * the seed, replace rng and build the generator in that order. The statistical checks allow five
 * standard deviations around the exact value.
 */
#include "poker/hand_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "cards/card_vocabulary.h"
#include "platform/log.h"
#include "platform/seed_source.h"

namespace {

struct Card {
    int rank;  // value index, 0 ("2") to 12 ("ace")
    int suit;  // suit index: clubs, diamonds, spades, hearts
};

// Splits the name at "_of_" and looks both halves up in the card vocabulary: "queen_of_hearts"
// splits at 5, its suit starts at 9, and the result is rank 10, suit 3. A half that is not in the
// vocabulary leaves -1 in its field, which fails the expectation but still returns the card.
Card Parse(const std::string& name) {
    const auto of = name.find("_of_");
    const std::string value = name.substr(0, of);
    const std::string suit = name.substr(of + 4);
    Card card{-1, -1};
    for (std::size_t i = 0; i < cards::kValues.size(); ++i) {
        if (cards::kValues[i] == value) card.rank = static_cast<int>(i);
    }
    for (std::size_t i = 0; i < cards::kSuits.size(); ++i) {
        if (cards::kSuits[i] == suit) card.suit = static_cast<int>(i);
    }
    EXPECT_TRUE(card.rank >= 0 && card.suit >= 0) << name;
    return card;
}

std::vector<Card> Parse(const std::vector<std::string>& names) {
    std::vector<Card> hand;
    hand.reserve(names.size());
    for (const auto& name : names)
        hand.push_back(Parse(name));
    return hand;
}

std::map<int, int> RankCounts(const std::vector<Card>& hand) {
    std::map<int, int> counts;
    for (const Card& c : hand)
        ++counts[c.rank];
    return counts;
}

std::map<int, int> SuitCounts(const std::vector<Card>& hand) {
    std::map<int, int> counts;
    for (const Card& c : hand)
        ++counts[c.suit];
    return counts;
}

// Sorts a copy of the ranks and wants each to be one above the last, so a pair fails as well as a
// gap. The ace counts only as high: ace to five sorts to 0, 1, 2, 3, 12 and is no run here.
bool FiveInARow(const std::vector<Card>& hand) {
    std::vector<int> ranks;
    ranks.reserve(hand.size());
    for (const Card& c : hand)
        ranks.push_back(c.rank);
    std::sort(ranks.begin(), ranks.end());
    for (std::size_t i = 1; i < ranks.size(); ++i) {
        if (ranks[i] != ranks[i - 1] + 1) return false;
    }
    return true;
}

bool HasAce(const std::vector<Card>& hand) {
    return std::any_of(hand.begin(), hand.end(), [](const Card& c) { return c.rank == 12; });
}

class HandGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GenerateHand logs a line for its draw, which would flood the output over the hundreds of
        // thousands of hands drawn below.
        platform::LogSink::Off();
        // The seed has to be fixed before any Random or HandGenerator is built, since both take
        // their seeds from this source when they are constructed.
        platform::SeedSource::Fix(4242);
        HandGenerator::rng = platform::Random();  // this thread's shuffles replay too
    }
    // The fixed seed is process-wide state, so it is released here rather than left to the tests
    // that run next.
    void TearDown() override { platform::SeedSource::Unfix(); }
};

TEST_F(HandGeneratorTest, KindsComeWithTheirWeightsAndTheMeanMultiplierIs2534) {
    HandGenerator generator;
    constexpr int kHands = 200000;
    std::map<int, int> kinds;
    double multiplier = 0.0;
    for (int i = 0; i < kHands; ++i) {
        const int id = generator.GenerateHandAndEvaluate().second;
        ++kinds[id];
        multiplier += HandGenerator::GetMoneyWon(id);
    }
    // Relative weights, not percentages: they add up to 9.169, the divisor below. Weight times
    // payout adds up to 0.3 + 0.032 + 15 + 0.9 + 2.5 + 4.5 = 23.232, so the mean multiplier is
    // 23.232 / 9.169 = 2.534. A change to one weight or payout moves these sums too.
    const std::map<int, double> weights = {{100, 0.001}, {99, 0.008}, {98, 0.1}, {97, 0.1},
                                           {96, 0.5},    {95, 1.5},   {94, 6.96}};
    for (const auto& [id, weight] : weights) {
        const double p = weight / 9.169;
        const double share = static_cast<double>(kinds[id]) / kHands;
        // The tolerance is five standard deviations of a binomial share. For pattern 95, p is
        // 0.1636 and the share may be off by about 0.0041.
        EXPECT_NEAR(share, p, 5 * std::sqrt(p * (1 - p) / kHands)) << "pattern " << id;
    }
    // The lookups in the loop above add an entry for each listed pattern, so equal sizes here mean
    // that no pattern outside the table was drawn.
    EXPECT_EQ(kinds.size(), weights.size());
    // The multiplier's standard deviation is 15.89 per hand.
    EXPECT_NEAR(multiplier / kHands, 23.232 / 9.169, 5 * 15.89 / std::sqrt(kHands));
}

// Every hand of every kind shows exactly that kind, with five different cards.
TEST_F(HandGeneratorTest, EachKindBuildsTheHandItNames) {
    HandGenerator generator;
    // Each row calls one generator directly, past the weighted draw, so rare kinds get as many
    // hands as common ones. These hands are not shuffled yet, which is why the checks may rely on
    // positions: the matching cards come first and the kickers last.
    const struct {
        const char* kind;
        std::function<GeneratedHand()> generate;
        std::int32_t pattern;
        std::function<void(const std::vector<Card>&)> check;
    } kinds[] = {
        {"straight flush", [&] { return generator.GenerateStraightFlush(); }, 100,
         [](const std::vector<Card>& h) {
             EXPECT_EQ(SuitCounts(h).size(), 1u);
             EXPECT_NE(h[0].suit, 3) << "never hearts";
             EXPECT_TRUE(FiveInARow(h));
             // With no ace the highest run is 9 to king, so the best straight flush never appears.
             EXPECT_FALSE(HasAce(h));
         }},
        {"four of a kind", [&] { return generator.GenerateFourOfaKind(); }, 99,
         [](const std::vector<Card>& h) {
             const int rank = h[0].rank;
             EXPECT_NE(rank, 12) << "never four aces";
             for (int k = 0; k < 4; ++k) {
                 EXPECT_EQ(h[k].rank, rank);
                 // The four matching cards come in suit order, clubs to hearts, so the position is
                 // also the suit index.
                 EXPECT_EQ(h[k].suit, k);
             }
             EXPECT_NE(h[4].rank, rank);
             EXPECT_NE(h[4].suit, 3) << "the kicker is never a heart";
         }},
        {"full house", [&] { return generator.GenerateFullHouse(); }, 98,
         [](const std::vector<Card>& h) {
             EXPECT_TRUE(h[0].rank == h[1].rank && h[1].rank == h[2].rank);
             EXPECT_EQ(h[3].rank, h[4].rank);
             EXPECT_NE(h[0].rank, h[3].rank);
         }},
        {"flush", [&] { return generator.GenerateFlush(); }, 97,
         [](const std::vector<Card>& h) {
             EXPECT_EQ(SuitCounts(h).size(), 1u);
             EXPECT_NE(h[0].suit, 3) << "never hearts";
             EXPECT_EQ(RankCounts(h).size(), 5u);
             EXPECT_FALSE(HasAce(h));
         }},
        {"straight", [&] { return generator.GenerateStraight(); }, 96,
         [](const std::vector<Card>& h) {
             EXPECT_TRUE(FiveInARow(h));
             EXPECT_FALSE(HasAce(h));
             // Five cards over all four suits means exactly one suit appears twice.
             EXPECT_EQ(SuitCounts(h).size(), 4u) << "four suits: never a flush";
         }},
        {"three of a kind", [&] { return generator.GenerateThreeOfaKind(); }, 95,
         [](const std::vector<Card>& h) {
             EXPECT_TRUE(h[0].rank == h[1].rank && h[1].rank == h[2].rank);
             EXPECT_EQ(SuitCounts({h[0], h[1], h[2]}).size(), 3u);
             EXPECT_EQ(RankCounts(h).size(), 3u) << "kickers differ from the set and each other";
             EXPECT_NE(h[3].suit, 3) << "kickers are never hearts";
             EXPECT_NE(h[4].suit, 3) << "kickers are never hearts";
         }},
        {"losing hand", [&] { return generator.GenerateLoseHand(); }, 94,
         [](const std::vector<Card>& h) {
             // Five different ranks rule out pairs, sets and full houses; at most two cards of a
             // suit rule out a flush; the last check rules out a run.
             EXPECT_EQ(RankCounts(h).size(), 5u) << "no pair";
             for (const auto& [suit, count] : SuitCounts(h))
                 EXPECT_LE(count, 2) << "no more than two of a suit";
             EXPECT_FALSE(FiveInARow(h));
         }},
    };
    for (const auto& kind : kinds) {
        for (int i = 0; i < 3000; ++i) {
            const GeneratedHand hand = kind.generate();
            // This must stop the test on failure, because the checks index cards 0 to 4 without
            // looking at the size.
            ASSERT_EQ(hand.first.size(), 5u);
            EXPECT_EQ(hand.second, kind.pattern) << kind.kind;
            EXPECT_EQ(std::set<std::string>(hand.first.begin(), hand.first.end()).size(), 5u)
                << kind.kind << ": a card twice";
            const std::vector<Card> cards = Parse(hand.first);
            // The check functions do not know which row they serve, so the trace adds the kind to
            // their failure messages.
            SCOPED_TRACE(kind.kind);
            kind.check(cards);
        }
    }
}

TEST_F(HandGeneratorTest, ALosingHandCanBeAceToFive) {
    // FiveInARow treats the ace as high only, so ace to five counts as a loss; this test shows
    // that such hands really are dealt.
    HandGenerator generator;
    // 1 rank set in the 1152 that pass the run test: about 17 in 20000 hands.
    int aceToFive = 0;
    for (int i = 0; i < 20000; ++i) {
        std::set<int> ranks;
        for (const Card& c : Parse(generator.GenerateLoseHand().first))
            ranks.insert(c.rank);
        aceToFive += ranks == std::set<int>{0, 1, 2, 3, 12} ? 1 : 0;
    }
    EXPECT_GT(aceToFive, 0);
}

// The won flags travel with their cards through the shuffle.
TEST_F(HandGeneratorTest, TheWinningCardsAreFlaggedWhereverTheShuffleTakesThem) {
    HandGenerator generator;
    std::map<int, int> seen;
    for (int i = 0; i < 20000; ++i) {
        const EvaluatedHand hand = generator.GenerateHandAndEvaluate();
        ASSERT_EQ(hand.first.size(), 5u);
        std::vector<Card> cards;
        int flagged = 0;
        for (const auto& [name, flag] : hand.first) {
            cards.push_back(Parse(name));
            flagged += flag;
        }
        const auto ranks = RankCounts(cards);
        // The shuffle has hidden the original positions, so the expected flag is worked out again
        // from how often each card's rank occurs. In a three of a kind with ranks 7, 7, 7, 2, 9
        // the sevens must carry 1 and the other two 0, in whatever order they lie.
        for (std::size_t k = 0; k < 5; ++k) {
            const int flag = hand.first[k].second;
            const int sameRank = ranks.at(cards[k].rank);
            switch (hand.second) {
                case 94:
                    EXPECT_EQ(flag, 0);
                    break;
                case 95:
                    EXPECT_EQ(flag, sameRank == 3 ? 1 : 0);
                    break;
                case 99:
                    EXPECT_EQ(flag, sameRank == 4 ? 1 : 0);
                    break;
                // The remaining kinds, 96, 97, 98 and 100, use all five cards, so each card is
                // flagged.
                default:
                    EXPECT_EQ(flag, 1);
            }
        }
        ++seen[hand.second];
    }
    // The rarest kind is expected only about twice in 20000 hands (20000 x 0.001 / 9.169), so
    // seeing all seven depends on the seed fixed in SetUp. Another seed or fewer hands could miss
    // it.
    EXPECT_EQ(seen.size(), 7u);
}

// Evaluating is: generate, pair each card with its flag, shuffle the pairs.
TEST_F(HandGeneratorTest, AnEvaluatedHandIsTheHandFlaggedAndShuffled) {
    platform::SeedSource::Fix(77);
    HandGenerator::rng = platform::Random();
    HandGenerator evaluating;
    std::vector<EvaluatedHand> evaluated;
    evaluated.reserve(2000);
    // All hands are collected before the second generator starts. Both runs shuffle with the same
    // HandGenerator::rng, so taking turns would give each run only part of the stream.
    for (int i = 0; i < 2000; ++i)
        evaluated.push_back(evaluating.GenerateHandAndEvaluate());

    // Repeats the setup above step for step: the same seed, then rng, then the generator. Another
    // order would hand the seeds out differently and the two runs would part at once.
    platform::SeedSource::Fix(77);
    HandGenerator::rng = platform::Random();
    HandGenerator plain;
    for (int i = 0; i < 2000; ++i) {
        const GeneratedHand hand = plain.GenerateHand();
        const auto won = HandGenerator::GetCardsWon(hand.second);
        EvaluatedHand expected;
        for (std::size_t k = 0; k < 5; ++k)
            expected.first.emplace_back(hand.first[k], won[k]);
        // The shuffle moves name and flag pairs, so it has to come after the pairing; flags given
        // out afterwards would land on the wrong cards.
        HandGenerator::Shuffle(expected.first);
        expected.second = hand.second;
        ASSERT_EQ(evaluated[static_cast<std::size_t>(i)], expected) << "hand " << i;
    }
}

TEST_F(HandGeneratorTest, TheShuffleMovesEveryElementToEveryPlaceAlike) {
    constexpr int kShuffles = 50000;
    int at[5][5] = {};  // at[value][position]
    for (int i = 0; i < kShuffles; ++i) {
        std::vector<int> list = {0, 1, 2, 3, 4};
        HandGenerator::Shuffle(list);
        for (int p = 0; p < 5; ++p)
            ++at[list[p]][p];
    }
    // Each value should reach each place in a fifth of the shuffles, about 10000 of 50000. Five
    // standard deviations allow a share between roughly 0.191 and 0.209.
    const double tolerance = 5 * std::sqrt(0.2 * 0.8 / kShuffles);
    for (int v = 0; v < 5; ++v) {
        for (int p = 0; p < 5; ++p)
            EXPECT_NEAR(static_cast<double>(at[v][p]) / kShuffles, 0.2, tolerance);
    }
}

TEST_F(HandGeneratorTest, PayoutsAndFlagsByPattern) {
    // The flags are in the order before the shuffle, so the zeros of 99 and 95 fall on the kickers
    // at the end. The rows 101 and -1 show that an unknown pattern pays 0 and still yields five
    // flags.
    const struct {
        std::int32_t pattern;
        std::int32_t multiplier;
        std::vector<std::int32_t> won;
    } table[] = {
        {100, 300, {1, 1, 1, 1, 1}}, {99, 4, {1, 1, 1, 1, 0}},  {98, 150, {1, 1, 1, 1, 1}},
        {97, 9, {1, 1, 1, 1, 1}},    {96, 5, {1, 1, 1, 1, 1}},  {95, 3, {1, 1, 1, 0, 0}},
        {94, 0, {0, 0, 0, 0, 0}},    {101, 0, {0, 0, 0, 0, 0}}, {-1, 0, {0, 0, 0, 0, 0}},
    };
    for (const auto& row : table) {
        EXPECT_EQ(HandGenerator::GetMoneyWon(row.pattern), row.multiplier) << row.pattern;
        EXPECT_EQ(HandGenerator::GetCardsWon(row.pattern), row.won) << row.pattern;
    }
}

TEST_F(HandGeneratorTest, CardNamesAreValueOfSuit) {
    EXPECT_EQ(HandGenerator::GetCardName(10, 3), "queen_of_hearts");
    EXPECT_EQ(HandGenerator::GetCardName(8, 0), "10_of_clubs");
    EXPECT_EQ(HandGenerator::GetCardName(12, 1), "ace_of_diamonds");
    EXPECT_EQ(HandGenerator::GetCardName(0, 2), "2_of_spades");
}

TEST_F(HandGeneratorTest, TheWeightedDrawSortsRarestFirst) {
    std::vector<std::string> logged;
    platform::LogSink::ToFunction([&](std::string_view line) { logged.emplace_back(line); });
    HandGenerator generator;
    generator.GenerateHand();
    ASSERT_EQ(logged.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(logged[0].rfind("index = ", 0), 0u);
    platform::LogSink::Off();
    for (std::size_t i = 1; i < generator.handGeneratorFuncs.size(); ++i) {
        EXPECT_LE(generator.handGeneratorFuncs[i - 1].second,
                  generator.handGeneratorFuncs[i].second);
    }
    // Ascending weights put the straight flush (0.001) first and the losing hand (6.96) last.
    // Calling the stored functions shows that each one moved together with its weight.
    EXPECT_EQ(generator.handGeneratorFuncs.front().first().second, 100);
    EXPECT_EQ(generator.handGeneratorFuncs.back().first().second, 94);
}

TEST_F(HandGeneratorTest, DistinctDrawsAndTheirErrors) {
    HandGenerator generator;
    std::set<std::vector<std::int32_t>> orders;
    for (int i = 0; i < 2000; ++i) {
        // The second argument is the highest index, not a count: four draws from 0 to 3 use every
        // value once, so each result is one of 4! = 24 orders.
        const auto suits = generator.randDistinct(4, 3);
        EXPECT_EQ(std::set<std::int32_t>(suits.begin(), suits.end()),
                  (std::set<std::int32_t>{0, 1, 2, 3}));
        orders.insert(suits);
    }
    EXPECT_EQ(orders.size(), 24u) << "every order of the four suits occurs";
    const auto ranks = generator.randDistinct(13, 12);
    EXPECT_EQ(std::set<std::int32_t>(ranks.begin(), ranks.end()).size(), 13u);

    // At most maxIndex + 1 distinct values exist. The cases are no draws, five draws from four
    // values, a negative count and an empty range.
    for (const auto& [n, maxIndex] : {std::pair{0, 3}, {5, 3}, {-1, 3}, {1, -1}}) {
        try {
            generator.randDistinct(n, maxIndex);
            ADD_FAILURE() << "randDistinct(" << n << ", " << maxIndex << ") did not fail";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(),
                         "Cannot generate more than maxIndex or less than 1 distinct types");
        }
    }
}

TEST_F(HandGeneratorTest, AFixedSeedReplaysTheDealsOfEachThreadAlone) {
    // Each thread binds its own seed stream; its generator and its shuffle generator then
    // replay whatever the other thread does.
    auto deal = [](std::uint64_t seed, int hands) {
        std::vector<EvaluatedHand> out;
        // A new thread for each call starts without a bound seed. It is joined before the lambda
        // returns, so its references to out, seed and hands stay valid.
        std::thread worker([&] {
            platform::SeedSource::BindThread(seed);
            HandGenerator::rng = platform::Random();
            HandGenerator generator;
            for (int i = 0; i < hands; ++i)
                out.push_back(generator.GenerateHandAndEvaluate());
            platform::SeedSource::UnbindThread();
        });
        worker.join();
        return out;
    };
    // The run with no other dealing thread beside it is the reference for the run of the same seed
    // beside a second one.
    const auto alone = deal(9, 500);
    std::vector<EvaluatedHand> a, b;
    std::thread first([&] { a = deal(9, 500); });
    std::thread second([&] { b = deal(10, 500); });
    first.join();
    second.join();
    // Both vectors are read only after the joins, since each is written by its own thread.
    EXPECT_EQ(a, alone);
    EXPECT_NE(b, alone);
}

}  // namespace
