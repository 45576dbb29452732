// The exact figures of the card games and the lotto, against the odds worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "lotto/lotto_game.h"
#include "odds/card_odds.h"
#include "odds/lotto_odds.h"
#include "platform/seed_source.h"
#include "poker/hand_generator.h"
#include "support/binomial.h"

namespace {

TEST(CardOdds, TheDoubleUpsWorkedByHand) {
    // Of 13 x 13 equally likely value pairs, 78 have the pick strictly higher.
    const odds::Figures pick = odds::CardDoubleUpPick();
    // 78 of 169 is 6/13. A win returns twice the stake, so the return is 12/13, and the variance
    // is the mean square 4 x 6/13 less (12/13) squared.
    EXPECT_NEAR(pick.hitRate, 6.0 / 13, 1e-15);
    EXPECT_NEAR(pick.rtp, 12.0 / 13, 1e-15);
    EXPECT_NEAR(pick.variance, 4 * 6.0 / 13 - 144.0 / 169, 1e-15);
    for (const bool red : {true, false}) {
        const odds::Figures call = odds::RedBlackCall(red);
        EXPECT_NEAR(call.hitRate, 0.5, 1e-15);
        EXPECT_NEAR(call.rtp, 1.0, 1e-15);
        EXPECT_NEAR(call.Sd(), 1.0, 1e-15);
    }
}

TEST(CardOdds, APokerDealPaysTheWeightedMultipliers) {
    const odds::Figures deal = odds::PokerExact();
    // 9.169 is the sum of the kind weights, of which 6.96 belongs to hands that pay nothing. The
    // paying weights times their multipliers add up to 23.232.
    EXPECT_NEAR(deal.rtp, 23.232 / 9.169, 1e-12);
    EXPECT_NEAR(deal.hitRate, (9.169 - 6.96) / 9.169, 1e-12);
    const double squares =
        (0.001 * 300 * 300 + 0.008 * 16 + 0.1 * 150 * 150 + 0.1 * 81 + 0.5 * 25 + 1.5 * 9) / 9.169;
    EXPECT_NEAR(deal.variance, squares - deal.rtp * deal.rtp, 1e-9);
    EXPECT_NEAR(odds::HandKindShare(HandGenerator::kFullHouse), 0.1 / 9.169, 1e-15);
    // A kind that has no weight gets a share of 0 instead of an error.
    EXPECT_EQ(odds::HandKindShare(101), 0.0);
}

// The weights the figures read are the ones the generator draws with, kind by kind.
TEST(CardOdds, EachWeightBelongsToItsKindsGenerator) {
    platform::SeedSource::Fix(3);
    HandGenerator generator;
    ASSERT_EQ(generator.handGeneratorFuncs.size(), HandGenerator::kKindWeights.size());
    for (std::size_t i = 0; i < HandGenerator::kKindWeights.size(); ++i) {
        // Calls the generator itself and compares the kind it reports, so two swapped entries
        // would be noticed even if their weights were equal.
        EXPECT_EQ(generator.handGeneratorFuncs[i].first().second,
                  HandGenerator::kKindWeights[i].first);
        EXPECT_EQ(generator.handGeneratorFuncs[i].second, HandGenerator::kKindWeights[i].second);
    }
    platform::SeedSource::Unfix();
}

TEST(LottoOdds, TheLastPickFallsAsTheDrawOrderSays) {
    const odds::Figures play = odds::LottoExact();
    double rtp = 0.0, squares = 0.0, shares = 0.0;
    for (int d = 6; d <= 35; ++d) {
        // For the sixth hit to fall on draw d, the other five must lie among the first d - 1
        // draws. For d = 6 that is 1 way in 12271512.
        const double p = Binomial(d - 1, 5) / Binomial(48, 6);
        EXPECT_NEAR(odds::SixthHitShare(d), p, 1e-18) << d;
        // The payout table starts at d = 6, so index 0 is the quickest finish.
        rtp += p * LottoGame::Odds[static_cast<std::size_t>(d - 6)];
        squares += p * std::pow(LottoGame::Odds[static_cast<std::size_t>(d - 6)], 2);
        shares += p;
    }
    EXPECT_NEAR(play.rtp, rtp, 1e-12);
    EXPECT_NEAR(play.rtp, 1.01935, 1e-5);
    // The sum of Binomial(d - 1, 5) for d from 6 to 35 is Binomial(35, 6), the chance that six
    // hits fall within 35 draws.
    EXPECT_NEAR(play.hitRate, Binomial(35, 6) / Binomial(48, 6), 1e-15);
    EXPECT_NEAR(play.variance, squares - rtp * rtp, 1e-9);
    EXPECT_NEAR(odds::SixthHitShare(36), 1 - shares, 1e-15) << "never";
    // Six hits cannot fit into five draws.
    EXPECT_EQ(odds::SixthHitShare(5), 0.0);
}

}  // namespace
