// What the red/black double-up needs from the table whose win it gambles. The poker table's
// controller implements it; the overlay finds it by type in the scene when it settles.
#pragma once

#include <cstdint>

#include "platform/scene.h"

class RedBlackTable : public platform::Component {
public:
    // Roll the table's budget and bet labels to the profile's values.
    virtual void UpdateInterfaceData() = 0;
    // The double-up ended with `won` credits (already in the budget), or 0 after a wrong
    // choice. Called inside the transaction that settles the hand.
    virtual void Finish(std::int32_t won) = 0;
    virtual void CollectSound() = 0;
    // A right choice made the stake `stake`: what a crash from now on must pay back.
    virtual void StakeChanged(std::int32_t stake) = 0;
};
