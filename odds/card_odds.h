// The card games' exact figures: a poker deal, a pick of the card double-up and a call of
// red/black, from the hand generator's weights and multipliers and the shared card rules.
#pragma once

#include <cstdint>

#include "odds/figures.h"

namespace odds {

// One deal paid at bet x the multiplier of its kind, before any double-up.
Figures PokerExact();
// The chance that a deal is of the kind `pattern` (0 for an id the generator never draws).
double HandKindShare(std::int32_t pattern);
// One pick of the card double-up after a slot win: a card strictly higher than the dealer's
// doubles the stake, anything else loses it. Per unit of the stake in play.
Figures CardDoubleUpPick();
// One call of red/black after a poker win: the right colour doubles the stake.
Figures RedBlackCall(bool red);

}  // namespace odds
