// The lotto's exact figures, from the table's play (balls, picks, draws) and the odds table.
#pragma once

#include <cstdint>

#include "odds/figures.h"

namespace odds {

// One play at the table, paid at bet x the odds of the draw that brought the last pick.
Figures LottoExact();
// The chance that the last of the picks comes at draw `draw` (kPicks to kDraws); past kDraws
// the chance that it never comes; before kPicks none.
double SixthHitShare(std::int32_t draw);

}  // namespace odds
