// What the card double-up needs from the table whose win it gambles. The slot table's
// controller implements it; the card game finds it on the object named "GameManager".
#pragma once

#include <cstdint>

#include "platform/scene.h"

class GambleTable : public platform::Component {
public:
    // Roll the table's budget and bet labels to the profile's values.
    virtual void UpdateInterfaceData() = 0;
    virtual void SetGambleButton(bool mode) = 0;
    // The collected bank becomes the table's last win, shown on its won label.
    virtual void SetLastWonCredits(std::int32_t credits) = 0;
    virtual void ShowWonCredits(std::int32_t credits) = 0;
    // The gamble ended paying `paid` (0: lost, or left) after `doubles` won picks.
    virtual void ShowGambleOutcome(std::int32_t paid, int doubles) = 0;
};
