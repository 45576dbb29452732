// The slot machine's exact figures, from its symbols and weights, the paylines and the wild,
// the forced entries and the free-spin symbol, as SlotGameState draws and LineScorer pays.
#pragma once

#include <cstdint>
#include <vector>

#include "model/cell.h"
#include "model/slot_game_state.h"
#include "odds/figures.h"

namespace odds {

struct SlotFigures : Figures {
    double freeSpins = 0.0;  // free spins awarded per spin on average; they pay nothing here
};

// A spin of the working machine `slotId` at `bet`, every payline entry scored. Line pays are
// truncated, so the return may differ between bets. Takes some tens of milliseconds.
SlotFigures SlotExact(std::int32_t slotId, std::int32_t bet);
// The same for any symbols (rows of one machine) and any chance of a forced entry.
SlotFigures SlotExact(const std::vector<DataModel::Cell>& symbols, std::int32_t bet,
                      double forcedLineChance = DataModel::SlotGameState::kForcedLineChance);
// The return alone, which takes well under a millisecond.
double SlotReturn(std::int32_t slotId, std::int32_t bet);

}  // namespace odds
