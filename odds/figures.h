// What one round of a game returns, exactly, per unit staked.
#pragma once

#include <cmath>

namespace odds {

struct Figures {
    double rtp = 0.0;       // the mean return: 1.43 gives back 143 % of the stakes
    double hitRate = 0.0;   // the chance that a round pays anything
    double variance = 0.0;  // of one round's return, in stakes squared
    double Sd() const { return std::sqrt(variance); }
};

}  // namespace odds
