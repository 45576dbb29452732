// Replays a kept round from its history row with the game's own rules (the slot machine, the
// card double-up, the poker hand generator with red/black, the lotto draw) and says whether
// it pays what the row says. Nothing of the player's profile is read or written.
#pragma once

#include <cstdint>
#include <string>

#include "platform/preferences.h"

struct RoundCheck {
    enum class Verdict {
        Matches,  // the rules pay what the row says
        Differs,  // they pay otherwise, or cannot replay what the row keeps
        Older,    // a round kept before rounds kept what replays them
    };
    Verdict verdict = Verdict::Older;
    std::int64_t ruleWin = 0;  // what the rules pay, when they could replay the round
    std::string problem;       // why they could not, else ""
};

RoundCheck CheckRound(const platform::RoundRecord& row);

// One line for a round that does not match or is older (round number, game, what was stored,
// what the rules give); "" for one that matches.
std::string CheckLine(const platform::RoundRecord& row, const RoundCheck& check);
