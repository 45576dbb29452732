/*
 * Deals five-card poker hands by choosing the kind of hand first, by weight, and then building
 * cards to fit it. The constructor pairs each builder with its weight; GenerateHand picks an entry
 * and runs it, which gives five card names and a pattern id. GenerateHandAndEvaluate uses that id
 * to find the flags of the winning cards, then shuffles names and flags together. Until that
 * shuffle, flags match cards by position alone.
 */
#include "poker/hand_generator.h"

#include <array>
#include <stdexcept>

#include "cards/card_vocabulary.h"
#include "platform/log.h"

namespace {

constexpr std::int32_t kRanks = 13;  // value indices 0 ("2") to 12 ("ace")
constexpr std::int32_t kSuits = 4;

struct Kind {
    std::int32_t patternID;
    std::int32_t multiplier;
    // Position k belongs to the k-th card a builder lists, so the winning cards must come first:
    // four of a kind lists its kicker last, under the 0.
    std::array<std::int32_t, 5> won;  // flags of cards 1-5 before shuffling
};

constexpr std::array<Kind, 6> kPaying{{
    {HandGenerator::kStraightFlush, 300, {1, 1, 1, 1, 1}},
    {HandGenerator::kFourOfaKind, 4, {1, 1, 1, 1, 0}},
    {HandGenerator::kFullHouse, 150, {1, 1, 1, 1, 1}},
    {HandGenerator::kFlush, 9, {1, 1, 1, 1, 1}},
    {HandGenerator::kStraight, 5, {1, 1, 1, 1, 1}},
    {HandGenerator::kThreeOfaKind, 3, {1, 1, 1, 0, 0}},
}};
constexpr Kind kNothing{HandGenerator::kLoseHand, 0, {0, 0, 0, 0, 0}};

const Kind& KindOf(std::int32_t patternID) {
    for (const Kind& kind : kPaying) {
        if (kind.patternID == patternID) return kind;
    }
    return kNothing;
}

// The n draws of randDistinct: take the candidate at a uniform position among those left
// and close the gap, so the candidates keep their order.
void TakeDistinct(platform::Random& rnd, std::int32_t n, std::int32_t* candidates,
                  std::int32_t left, std::int32_t* out) {
    // With candidates 0 1 2 3 and draws of 1 and 1, the first takes 1 and leaves 0 2 3, the second
    // takes 2. This spoils the candidates buffer, so callers fill it anew.
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t k = rnd.Range(0, left);
        out[i] = candidates[k];
        for (std::int32_t j = k + 1; j < left; ++j)
            candidates[j - 1] = candidates[j];
        --left;
    }
}

void CheckDistinctCount(std::int32_t n, std::int32_t maxIndex) {
    // The sum is made in 64 bits because maxIndex + 1 would overflow at the largest int32. A
    // negative maxIndex is refused too.
    if (n < 1 || static_cast<std::int64_t>(n) > static_cast<std::int64_t>(maxIndex) + 1) {
        throw std::invalid_argument(
            "Cannot generate more than maxIndex or less than 1 distinct types");
    }
}

GeneratedHand Hand(const std::array<std::int32_t, 5>& ranks,
                   const std::array<std::int32_t, 5>& suits, std::int32_t patternID) {
    GeneratedHand hand;
    hand.first.reserve(5);
    for (std::size_t k = 0; k < 5; ++k)
        hand.first.push_back(HandGenerator::GetCardName(ranks[k], suits[k]));
    hand.second = patternID;
    return hand;
}

}  // namespace

thread_local platform::Random HandGenerator::rng;

HandGenerator::HandGenerator() {
    using Generate = GeneratedHand (HandGenerator::*)();
    // One generator per kind, in the order of kKindWeights.
    constexpr std::array<Generate, kKindWeights.size()> generators{
        &HandGenerator::GenerateStraightFlush, &HandGenerator::GenerateFourOfaKind,
        &HandGenerator::GenerateFullHouse,     &HandGenerator::GenerateFlush,
        &HandGenerator::GenerateStraight,      &HandGenerator::GenerateThreeOfaKind,
        &HandGenerator::GenerateLoseHand};
    handGeneratorFuncs.reserve(kKindWeights.size());
    for (std::size_t i = 0; i < kKindWeights.size(); ++i) {
        // Each entry captures this, so it works only while this object stays alive at the same
        // address. Builder and weight share an entry, so sorting keeps them paired.
        handGeneratorFuncs.emplace_back(
            [this, generate = generators[i]] { return (this->*generate)(); },
            kKindWeights[i].second);
    }
}

EvaluatedHand HandGenerator::GenerateHandAndEvaluate() {
    GeneratedHand hand = GenerateHand();
    const Kind& kind = KindOf(hand.second);
    EvaluatedHand evaluated;
    evaluated.second = hand.second;
    evaluated.first.reserve(hand.first.size());
    if (hand.first.size() != kind.won.size()) {  // not a hand of five: flag none, shuffle as it is
        for (auto& name : hand.first)
            evaluated.first.emplace_back(std::move(name), 0);
        Shuffle(evaluated.first);
        return evaluated;
    }
    // Shuffling the card positions with the same draws and then placing each (name, flag) pair
    // once gives the list that shuffling the pairs themselves would, without moving names
    // back and forth.
    std::array<std::size_t, 5> order = {0, 1, 2, 3, 4};
    Shuffle(order);
    // order is a permutation, so each name is moved from just once. If four of a kind gets the
    // order 4 0 1 2 3, its kicker comes first, with flag 0.
    for (const std::size_t k : order)
        evaluated.first.emplace_back(std::move(hand.first[k]), kind.won[k]);
    return evaluated;
}

GeneratedHand HandGenerator::GenerateHand() {
    const std::int32_t i = ChooseRandomItemWithWeights();
    platform::Log("index = ", i);
    // The index refers to the list as ChooseRandomItemWithWeights left it, so nothing may reorder
    // the list between the choice and this call.
    return handGeneratorFuncs[static_cast<std::size_t>(i)].first();
}

std::int32_t HandGenerator::ChooseRandomItemWithWeights() {
    const double r = rnd.NextDouble();
    double total = 0.0;
    for (const auto& entry : handGeneratorFuncs)
        total += entry.second;
    // Insertion sort: the list is built in ascending order, so this only compares.
    for (std::size_t i = 1; i < handGeneratorFuncs.size(); ++i) {
        for (std::size_t j = i;
             j > 0 && handGeneratorFuncs[j].second < handGeneratorFuncs[j - 1].second; --j)
            std::swap(handGeneratorFuncs[j], handGeneratorFuncs[j - 1]);
    }
    // With weights 1, 2 and 7, r = 0.25 gives a target of 2.5; the running sum is 1, then 3, which
    // passes it, so index 1 is chosen. The comparison is strict so that an entry of weight 0 is
    // not chosen while the total is positive.
    const double target = r * total;
    double cumulative = handGeneratorFuncs[0].second;
    if (cumulative > target) return 0;
    const auto count = static_cast<std::int32_t>(handGeneratorFuncs.size());
    for (std::int32_t i = 1; i < count; ++i) {
        cumulative += handGeneratorFuncs[static_cast<std::size_t>(i)].second;
        if (cumulative > target) return i;
    }
    return count - 1;  // only through rounding
}

std::vector<std::int32_t> HandGenerator::GetCardsWon(std::int32_t patternID) {
    const auto& won = KindOf(patternID).won;
    return {won.begin(), won.end()};
}

std::int32_t HandGenerator::GetMoneyWon(std::int32_t patternID) {
    return KindOf(patternID).multiplier;
}

std::string HandGenerator::GetCardName(std::int32_t indexVal, std::int32_t type) {
    // Every deal names five cards: the 52 names are built once, from the shared vocabulary.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (std::int32_t value = 0; value < kRanks; ++value) {
            for (std::int32_t suit = 0; suit < kSuits; ++suit)
                all.push_back(cards::CardName(value, suit));
        }
        return all;
    }();
    if (indexVal < 0 || indexVal >= kRanks || type < 0 || type >= kSuits)
        return cards::CardName(indexVal, type);  // throws std::out_of_range
    return names[static_cast<std::size_t>(indexVal * kSuits + type)];
}

std::vector<std::int32_t> HandGenerator::randDistinct(std::int32_t n, std::int32_t maxIndex) {
    CheckDistinctCount(n, maxIndex);
    std::vector<std::int32_t> candidates(static_cast<std::size_t>(maxIndex) + 1);
    for (std::int32_t i = 0; i <= maxIndex; ++i)
        candidates[static_cast<std::size_t>(i)] = i;
    std::vector<std::int32_t> result(static_cast<std::size_t>(n));
    TakeDistinct(rnd, n, candidates.data(), maxIndex + 1, result.data());
    return result;
}

void HandGenerator::DrawDistinct(std::int32_t n, std::int32_t maxIndex, std::int32_t* out) {
    CheckDistinctCount(n, maxIndex);
    std::array<std::int32_t, kRanks> candidates{};
    // Must come before the fill loop, which would otherwise write past the fixed array. That array
    // spares the heap allocations of randDistinct; out needs room for n values.
    if (maxIndex >= kRanks) throw std::logic_error("DrawDistinct: more candidates than ranks");
    for (std::int32_t i = 0; i <= maxIndex; ++i)
        candidates[static_cast<std::size_t>(i)] = i;
    TakeDistinct(rnd, n, candidates.data(), maxIndex + 1, out);
}

GeneratedHand HandGenerator::GenerateStraightFlush() {
    const std::int32_t start = rnd.Range(0, 8);  // 9 to king at most: never an ace
    const std::int32_t suit = rnd.Range(0, 3);   // never hearts
    return Hand({start, start + 1, start + 2, start + 3, start + 4}, {suit, suit, suit, suit, suit},
                kStraightFlush);
}

GeneratedHand HandGenerator::GenerateFourOfaKind() {
    const std::int32_t rank = rnd.Range(0, 12);  // never aces
    const std::int32_t kickerSuit = rnd.Range(0, 3);
    // Any of the twelve other ranks, each equally likely.
    std::int32_t kicker = rnd.Range(0, kRanks - 1);
    // The draw gives 0 to 11, and this steps over the rank already used. With rank 5, a draw of 4
    // stays 4, 5 becomes 6 and 11 becomes 12.
    if (kicker >= rank) ++kicker;
    return Hand({rank, rank, rank, rank, kicker}, {0, 1, 2, 3, kickerSuit}, kFourOfaKind);
}

GeneratedHand HandGenerator::GenerateFullHouse() {
    std::int32_t ranks[2];
    std::int32_t three[3];
    std::int32_t two[2];
    DrawDistinct(2, 12, ranks);
    // Suits are distinct within the triple and within the pair. The two may share suits, since
    // their ranks differ and no card can repeat.
    DrawDistinct(3, 3, three);
    DrawDistinct(2, 3, two);
    return Hand({ranks[0], ranks[0], ranks[0], ranks[1], ranks[1]},
                {three[0], three[1], three[2], two[0], two[1]}, kFullHouse);
}

GeneratedHand HandGenerator::GenerateFlush() {
    const std::int32_t suit = rnd.Range(0, 3);
    std::array<std::int32_t, 5> ranks{};
    for (std::size_t k = 0; k < 5; ++k) {
        bool taken = true;
        // Redraws until the rank differs from those before it. At most four of the twelve ranks
        // are taken by then, so a free one remains.
        while (taken) {
            ranks[k] = rnd.Range(0, 12);
            taken = false;
            for (std::size_t j = 0; j < k; ++j)
                taken = taken || ranks[j] == ranks[k];
        }
    }
    return Hand(ranks, {suit, suit, suit, suit, suit}, kFlush);
}

GeneratedHand HandGenerator::GenerateStraight() {
    const std::int32_t start = rnd.Range(0, 8);
    std::int32_t q[4];
    DrawDistinct(4, 3, q);
    // All four suits are in the hand, so it cannot also be a flush; the fifth card has to repeat
    // one.
    return Hand({start, start + 1, start + 2, start + 3, start + 4}, {q[0], q[1], q[2], q[3], q[1]},
                kStraight);
}

GeneratedHand HandGenerator::GenerateThreeOfaKind() {
    std::int32_t ranks[3];
    std::int32_t t[3];
    // Three distinct ranks keep the last two cards from pairing up or adding a fourth to the
    // triple, so their suits can be drawn independently.
    DrawDistinct(3, 12, ranks);
    DrawDistinct(3, 3, t);
    const std::int32_t suit4 = rnd.Range(0, 3);
    const std::int32_t suit5 = rnd.Range(0, 3);
    return Hand({ranks[0], ranks[0], ranks[0], ranks[1], ranks[2]},
                {t[0], t[1], t[2], suit4, suit5}, kThreeOfaKind);
}

GeneratedHand HandGenerator::GenerateLoseHand() {
    std::array<std::int32_t, 5> x{};
    std::int32_t q[3];
    DrawDistinct(5, 12, x.data());
    DrawDistinct(3, 3, q);
    // Redraw every rank set that the run test catches (every straight among them).
    auto looksLikeARun = [&x] {
        std::int32_t sum = 0, low = x[0], high = x[0];
        for (const std::int32_t r : x) {
            sum += r;
            low = r < low ? r : low;
            high = r > high ? r : high;
        }
        // Five ranks in a row add up to five times the middle one: 3 to 7 gives 25 = 5 * ((3 + 7)
        // / 2). Some other sets match too, such as 0 1 4 7 8 with 20 = 5 * 4, and are redrawn as
        // well.
        return sum == 5 * ((low + high) / 2);
    };
    while (looksLikeARun())
        DrawDistinct(5, 12, x.data());
    // Distinct ranks rule out pairs, and three distinct suits spread over the cards rule out a
    // flush.
    return Hand(x, {q[0], q[1], q[2], q[0], q[1]}, kLoseHand);
}
