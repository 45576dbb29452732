// Decides one poker deal: a weighted draw picks the kind of hand, then five cards are built
// to show exactly that kind, flagged (which cards make the win) and shuffled. The kind is
// reported as a pattern id, which alone fixes the payout multiplier.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/random.h"

// Five card names in the order they were built, and the pattern id of their kind.
using GeneratedHand = std::pair<std::vector<std::string>, std::int32_t>;
// Five (card name, won flag 1 or 0) pairs in screen order, and the pattern id.
using EvaluatedHand = std::pair<std::vector<std::pair<std::string, std::int32_t>>, std::int32_t>;
using HandGeneratorFunc = std::function<GeneratedHand()>;

class HandGenerator {
public:
    // Pattern ids. Any other id pays 0 and flags no card.
    static constexpr std::int32_t kStraightFlush = 100;
    static constexpr std::int32_t kFourOfaKind = 99;
    static constexpr std::int32_t kFullHouse = 98;
    static constexpr std::int32_t kFlush = 97;
    static constexpr std::int32_t kStraight = 96;
    static constexpr std::int32_t kThreeOfaKind = 95;
    static constexpr std::int32_t kLoseHand = 94;
    // The kinds a deal is drawn from, by pattern id, with their weights: the rarest first.
    static constexpr std::array<std::pair<std::int32_t, double>, 7> kKindWeights{{
        {kStraightFlush, 0.001},
        {kFourOfaKind, 0.008},
        {kFullHouse, 0.1},
        {kFlush, 0.1},
        {kStraight, 0.5},
        {kThreeOfaKind, 1.5},
        {kLoseHand, 6.96},
    }};

    HandGenerator();
    // The kind generators are bound to this instance.
    HandGenerator(const HandGenerator&) = delete;
    HandGenerator& operator=(const HandGenerator&) = delete;

    EvaluatedHand GenerateHandAndEvaluate();
    GeneratedHand GenerateHand();
    // Index into handGeneratorFuncs (sorted by ascending weight by this call).
    std::int32_t ChooseRandomItemWithWeights();

    static std::vector<std::int32_t> GetCardsWon(std::int32_t patternID);
    static std::int32_t GetMoneyWon(std::int32_t patternID);
    static std::string GetCardName(std::int32_t indexVal, std::int32_t type);

    // n different integers from 0 to maxIndex inclusive, in draw order. Throws
    // std::invalid_argument when n < 1 or n > maxIndex + 1.
    std::vector<std::int32_t> randDistinct(std::int32_t n, std::int32_t maxIndex);

    GeneratedHand GenerateStraightFlush();
    GeneratedHand GenerateFourOfaKind();
    GeneratedHand GenerateFullHouse();
    GeneratedHand GenerateFlush();
    GeneratedHand GenerateStraight();
    GeneratedHand GenerateThreeOfaKind();
    GeneratedHand GenerateLoseHand();

    // Fisher-Yates with the class-wide shuffle generator, on any list with indices and size.
    template <typename List>
    static void Shuffle(List& list) {
        std::size_t n = list.size();
        while (n > 1) {
            const auto k = static_cast<std::size_t>(rng.Range(0, static_cast<std::int32_t>(n)));
            --n;
            std::swap(list[k], list[n]);
        }
    }

    // The seven kinds with their weights, Straight Flush (rarest) first.
    std::vector<std::pair<HandGeneratorFunc, double>> handGeneratorFuncs;
    // This instance's generator: the weighted draw and every card draw.
    platform::Random rnd;
    // The shuffle generator, shared by every instance on a thread. One per thread rather than
    // one per process, so simulator threads neither race on it nor depend on each other; a
    // thread seeds it from the seed source at its first shuffle, and may reseed it.
    static thread_local platform::Random rng;

private:
    // randDistinct into `out` without allocating; the same draws in the same order.
    void DrawDistinct(std::int32_t n, std::int32_t maxIndex, std::int32_t* out);
};
