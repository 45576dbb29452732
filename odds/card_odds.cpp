#include "odds/card_odds.h"

#include "cards/card_vocabulary.h"
#include "poker/hand_generator.h"

namespace odds {
namespace {

// A bet on an event of chance p that pays `times` the stake, else nothing.
Figures Paying(double p, double times) {
    Figures f;
    f.rtp = p * times;
    f.hitRate = p;
    f.variance = p * times * times - f.rtp * f.rtp;
    return f;
}

// Calls `visit(value, suit)` for each of the 52 cards of the shared tables. A card draw takes
// any of them with the same chance, independently of every other draw.
template <typename Visit>
void ForEachCard(Visit&& visit) {
    for (std::size_t value = 0; value < cards::kValues.size(); ++value) {
        for (std::size_t suit = 0; suit < cards::kSuits.size(); ++suit)
            visit(static_cast<std::int32_t>(value), static_cast<std::int32_t>(suit));
    }
}

}  // namespace

double HandKindShare(std::int32_t pattern) {
    double total = 0.0, weight = 0.0;
    for (const auto& [kind, w] : HandGenerator::kKindWeights) {
        total += w;
        weight += kind == pattern ? w : 0.0;
    }
    return weight / total;
}

Figures PokerExact() {
    Figures f;
    double squares = 0.0;
    for (const auto& [pattern, weight] : HandGenerator::kKindWeights) {
        const double p = HandKindShare(pattern);
        const double times = HandGenerator::GetMoneyWon(pattern);
        f.rtp += p * times;
        squares += p * times * times;
        f.hitRate += times > 0 ? p : 0.0;
    }
    f.variance = squares - f.rtp * f.rtp;
    return f;
}

Figures CardDoubleUpPick() {
    int wins = 0, pairs = 0;
    ForEachCard([&](std::int32_t dealerValue, std::int32_t) {
        ForEachCard([&](std::int32_t value, std::int32_t) {
            wins += cards::Beats(value, dealerValue) ? 1 : 0;
            ++pairs;
        });
    });
    return Paying(static_cast<double>(wins) / pairs, 2.0);
}

Figures RedBlackCall(bool red) {
    int right = 0, count = 0;
    ForEachCard([&](std::int32_t value, std::int32_t suit) {
        right += cards::IsRed(cards::CardName(value, suit)) == red ? 1 : 0;
        ++count;
    });
    return Paying(static_cast<double>(right) / count, 2.0);
}

}  // namespace odds
