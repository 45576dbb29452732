// What the red/black double-up needs from the table whose win it gambles. The poker table's
// controller implements it; the overlay finds it by type in the scene when it settles.
#pragma once

#include <cstdint>

#include "platform/scene.h"
#include "profile/round.h"

class RedBlackTable : public platform::Component {
public:
    // Roll the table's budget and bet labels to the profile's values.
    virtual void UpdateInterfaceData() = 0;
    // The double-up ended: `won` credits are collected, or 0 after a wrong choice. The hand is
    // settled in one step with `alongside`, what the double-up keeps of its last call.
    virtual void Finish(std::int32_t won, const Round::Alongside& alongside) = 0;
    virtual void CollectSound() = 0;
    // A right choice made the stake `stake`: what a crash from now on must pay back, saved with
    // `alongside`.
    virtual void StakeChanged(std::int32_t stake, const Round::Alongside& alongside) = 0;
};
