// One lotto play: N numbered balls, the player's M picks, k numbers drawn in order. All M picks
// among the draws win Odds[d - M] times the bet, d being the draw that brought the last pick.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/random.h"

class LottoGame {
public:
    using Position = std::pair<std::int32_t, std::int32_t>;  // (x, y) on the playground

    LottoGame(std::int32_t totalNumberOfBalls, std::int32_t maxNumberOfChoosenBalls,
              std::int32_t numberOfAttempts);

    // Appends k distinct numbers in 1..N to RandomBalls (never cleared: a play draws once).
    // Throws std::invalid_argument when N does not hold that many numbers not drawn yet.
    void GenerateRandomBalls();
    // The shared tables; they fit only 48 balls and 6 picks (std::logic_error otherwise).
    const std::vector<std::int32_t>& GetOdds() const;
    const std::vector<Position>& GetPositions() const;
    // Credits won: the odds of the draw that brought the last pick times the profile's bet.
    std::int32_t Win() const;
    // The same at a bet of `bet`, whatever the profile holds.
    std::int32_t Win(std::int32_t bet) const;
    // The generator GenerateRandomBalls draws from: a round keeps its state to replay the draw.
    platform::Random& DrawGenerator() { return _random; }

    std::int32_t TotalNumberOfBalls;
    std::int32_t MaxNumberOfChoosenBalls;
    std::int32_t NumberOfAttempts;
    std::vector<std::int32_t> PickedBalls;  // in picking order
    std::vector<std::int32_t> RandomBalls;  // in draw order

    // The play the lotto table offers; the odds and the positions are made for its balls and
    // picks, and hold up to its draws.
    static constexpr std::int32_t kBalls = 48;
    static constexpr std::int32_t kPicks = 6;
    static constexpr std::int32_t kDraws = 35;

    // Row heights of the side columns and the bottom block of PositionsFinal.
    static constexpr std::int32_t r1 = 420;
    static constexpr std::int32_t r2 = 315;
    static constexpr std::int32_t r3 = 210;
    static constexpr std::int32_t r4 = 105;
    static constexpr std::int32_t r5 = 0;
    // Payout multipliers by the draw d of the last pick, at index d - 6 (10000 down to 1).
    static const std::vector<std::int32_t> Odds;
    // Resting place of the d-th drawn ball, at index d - 1.
    static const std::vector<Position> PositionsFinal;

private:
    platform::Random _random;
};
