// The short text the round history keeps of a slot spin: the symbol and length of each
// winning line, such as "cherry x3 (2 lines), seven x5", or "no win".
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/line_scorer.h"
#include "model/slot_result.h"
#include "platform/ui.h"

std::string SpinOutcome(const DataModel::SlotResult& result, const DataModel::ReelMatrix& matrix);

// One thing a spin won as the table shows it in turn: the cells to frame, as (column, row),
// the line picture (the index into the spin's winning lines; -1 for free spins), and its text,
// such as "LINE 4 · 3 × CHERRY · 150" or "3 × STRAWBERRY · 10 FREE SPINS".
struct WinOnShow {
    std::vector<std::pair<int, int>> cells;
    int line = -1;
    std::string text;
    platform::Words words;  // the text in the spoken language, whichever it is
};
// Every winning line in the scorer's order, then the free spins the spin won, if any.
std::vector<WinOnShow> WinsOnShow(const DataModel::SlotResult& result,
                                  const DataModel::ReelMatrix& matrix);
