// The exact figures a par sheet prints beside the simulated ones (casino-sim --exact), worked
// out by the game's own odds library from its rules and weights.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "odds/figures.h"
#include "tools/sim/tally.h"

namespace sim {

struct NamedFigures {
    std::string name;  // "card double-up pick", "red/black red call"
    odds::Figures figures;
};

struct ExactSheet {
    odds::Figures round;                  // one round at the run's bet, without a double-up
    std::optional<double> freeSpins;      // the slot: free spins awarded per spin
    std::vector<NamedFigures> doubleUps;  // the double-up that follows a win, per pick or call
};

ExactSheet ExactFigures(Game game, std::int32_t bet);

}  // namespace sim
