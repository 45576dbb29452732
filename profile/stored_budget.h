// The budget as the save holds it, looked at once when a game starts on an existing profile.
// Play only ever stores whole numbers from 0 up (every stake is checked against the budget),
// so anything else was written by another tool or is damage. A real number (5000.5) is read
// as its whole part; anything else cannot be read as credits at all: a text that is no number,
// a blob, a negative number or no value. Read as the store reads a bad number, that would be
// 0 without a word, or a debt no round could have made.
#pragma once

#include <cstdint>
#include <string>

#include "platform/preferences.h"

struct StoredBudget {
    enum class Kind { Credits, RealNumber, Unreadable };
    Kind kind = Kind::Credits;
    std::int32_t credits = 0;  // the budget, or a real number's whole part
    std::string found;         // what the save holds, for the log: 5000.5, "abc", -50, nothing
};

StoredBudget ReadStoredBudget(const platform::Preferences& store);
