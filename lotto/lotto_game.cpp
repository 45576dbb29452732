#include "lotto/lotto_game.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "profile/credits.h"
#include "profile/user.h"

namespace {

constexpr std::int32_t kBalls = LottoGame::kBalls;
constexpr std::int32_t kPicks = LottoGame::kPicks;

std::vector<LottoGame::Position> BuildPositions() {
    using G = LottoGame;
    // The first five draws rest on a short arc in the middle: no prize can fall on them.
    std::vector<LottoGame::Position> p = {
        {-160, 420}, {-200, 320}, {-230, 220}, {-200, 120}, {-160, 20}};
    // Draws 6 to 14: the left column, top to bottom.
    for (const std::int32_t y : {G::r1, G::r2, G::r3, G::r4, G::r5, -G::r4, -G::r3, -G::r2, -G::r1})
        p.emplace_back(-800, y);
    // Draws 15 to 26: four short columns along the bottom, each top to bottom.
    for (const std::int32_t x : {-480, -160, 160, 480}) {
        for (const std::int32_t y : {-G::r3, -G::r2, -G::r1})
            p.emplace_back(x, y);
    }
    // Draws 27 to 35: the right column, top to bottom.
    for (const std::int32_t y : {G::r1, G::r2, G::r3, G::r4, G::r5, -G::r4, -G::r3, -G::r2, -G::r1})
        p.emplace_back(800, y);
    return p;
}

bool KnownConfiguration(const LottoGame& game) {
    return game.TotalNumberOfBalls == kBalls && game.MaxNumberOfChoosenBalls == kPicks;
}

}  // namespace

const std::vector<std::int32_t> LottoGame::Odds = {
    10000, 7500, 5000, 2500, 1000, 500, 300, 200, 150, 100, 90, 80, 70, 60, 50,
    40,    30,   25,   20,   15,   10,  9,   8,   7,   6,   5,  4,  3,  2,  1};
const std::vector<LottoGame::Position> LottoGame::PositionsFinal = BuildPositions();

LottoGame::LottoGame(std::int32_t totalNumberOfBalls, std::int32_t maxNumberOfChoosenBalls,
                     std::int32_t numberOfAttempts)
    : TotalNumberOfBalls(totalNumberOfBalls),
      MaxNumberOfChoosenBalls(maxNumberOfChoosenBalls),
      NumberOfAttempts(numberOfAttempts) {}

void LottoGame::GenerateRandomBalls() {
    const std::int32_t n = TotalNumberOfBalls;
    if (NumberOfAttempts <= 0) return;
    // Which of 1..N are drawn already. A redraw loop over a range with no number left would
    // never end, so that case is refused up front.
    std::vector<bool> drawn(static_cast<std::size_t>(std::max(n, 0)) + 1, false);
    std::int64_t left = std::max(n, 0);
    for (const std::int32_t ball : RandomBalls) {
        if (ball >= 1 && ball <= n && !drawn[static_cast<std::size_t>(ball)]) {
            drawn[static_cast<std::size_t>(ball)] = true;
            --left;
        }
    }
    if (NumberOfAttempts > left) {
        throw std::invalid_argument("Cannot draw " + std::to_string(NumberOfAttempts) +
                                    " distinct balls: only " + std::to_string(left) + " of " +
                                    std::to_string(n) + " are left");
    }
    const auto k = static_cast<std::size_t>(NumberOfAttempts);
    RandomBalls.reserve(RandomBalls.size() + k);
    if (n < 64) {
        // The same draws without a branch on each: whether a number is new is as random as
        // the number, so a branch on it is mispredicted about every other redraw.
        std::uint64_t taken = 0;
        for (std::int32_t ball = 1; ball <= n; ++ball)
            taken |= static_cast<std::uint64_t>(drawn[static_cast<std::size_t>(ball)]) << ball;
        std::array<std::int32_t, 64> fresh{};
        std::size_t count = 0;
        while (count < k) {
            // Uniform in 1..N; Range(0, N) + 1 is Range(1, N + 1) without its overflow.
            const std::int32_t ball = _random.Range(0, n) + 1;
            const std::uint64_t bit = std::uint64_t{1} << ball;
            const bool isNew = (taken & bit) == 0;
            fresh[count] = ball;
            count += isNew ? 1 : 0;
            taken |= bit;
        }
        RandomBalls.insert(RandomBalls.end(), fresh.begin(),
                           fresh.begin() + static_cast<std::ptrdiff_t>(k));
        return;
    }
    for (std::size_t attempt = 0; attempt < k; ++attempt) {
        std::int32_t ball = _random.Range(0, n) + 1;
        while (drawn[static_cast<std::size_t>(ball)])
            ball = _random.Range(0, n) + 1;
        drawn[static_cast<std::size_t>(ball)] = true;
        RandomBalls.push_back(ball);
    }
}

const std::vector<std::int32_t>& LottoGame::GetOdds() const {
    if (!KnownConfiguration(*this))
        throw std::logic_error("ERROR: Cannot return Odds: unknow configuration (N,M,k)");
    return Odds;
}

const std::vector<LottoGame::Position>& LottoGame::GetPositions() const {
    if (!KnownConfiguration(*this))
        throw std::logic_error("ERROR: Cannot return Positions: unknow configuration (N,M,k)");
    return PositionsFinal;
}

std::int32_t LottoGame::Win() const {
    // The picks are looked at before the profile is.
    if (PickedBalls.size() != static_cast<std::size_t>(MaxNumberOfChoosenBalls))
        throw std::invalid_argument("Incorrect number of balls");
    return Win(User::GetInstance().CurrentBet());
}

std::int32_t LottoGame::Win(std::int32_t bet) const {
    if (PickedBalls.size() != static_cast<std::size_t>(MaxNumberOfChoosenBalls))
        throw std::invalid_argument("Incorrect number of balls");
    const std::vector<std::int32_t>& odds = GetOdds();
    // Picks of 0..63 as bits, so each drawn number is one test instead of a search.
    std::uint64_t picked = 0;
    bool small = true;
    for (const std::int32_t pick : PickedBalls) {
        small = small && pick >= 0 && pick < 64;
        if (small) picked |= std::uint64_t{1} << pick;
    }
    const auto isPicked = [&](std::int32_t ball) {
        if (small) return ball >= 0 && ball < 64 && ((picked >> ball) & 1) != 0;
        return std::find(PickedBalls.begin(), PickedBalls.end(), ball) != PickedBalls.end();
    };
    std::int32_t hits = 0;
    for (std::size_t d = 1; d <= RandomBalls.size(); ++d) {
        if (!isPicked(RandomBalls[d - 1])) continue;
        if (++hits < MaxNumberOfChoosenBalls) continue;
        const std::size_t index = d - static_cast<std::size_t>(MaxNumberOfChoosenBalls);
        // The table ends at draw 35; a play with more draws must not read past it.
        if (index >= odds.size()) {
            throw std::out_of_range("ERROR: no odds for the last pick at draw " +
                                    std::to_string(d) + ": the table ends at draw " +
                                    std::to_string(odds.size() + kPicks - 1));
        }
        const std::int64_t won = static_cast<std::int64_t>(odds[index]) * bet;
        return SaturatingAdd(0, won, "lotto win");
    }
    return 0;
}
