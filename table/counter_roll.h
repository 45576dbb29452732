// Starting a roll-up on a counter label the way every table does it: from the number the
// label shows now to the new value.
#pragma once

#include <cstdint>

#include "platform/ui.h"

// The label's text as a whole number; 0 when it holds none.
std::int32_t DisplayedNumber(const platform::Text& label);
// Rolls `label` from `from` to `to` with its AmmountFrameUpdate, or writes `to` when it has none.
void RollCounter(platform::Text* label, std::int32_t from, std::int32_t to);
// Rolls `label` from what it shows to `to`.
void RollFromDisplayed(platform::Text* label, std::int32_t to);
