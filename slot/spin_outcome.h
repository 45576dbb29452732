// The short text the round history keeps of a slot spin: the symbol and length of each
// winning line, such as "cherry x3 (2 lines), seven x5", or "no win".
#pragma once

#include <string>

#include "model/line_scorer.h"
#include "model/slot_result.h"

std::string SpinOutcome(const DataModel::SlotResult& result, const DataModel::ReelMatrix& matrix);
