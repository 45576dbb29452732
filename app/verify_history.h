// `casino --verify-history`: every round the save keeps, replayed with its game's rules.
#pragma once

#include <ostream>
#include <string>

namespace app {

// Replays every kept round of the save at `path`, oldest first, without changing the save:
// writes one line on `out` for each that does not match (its number, the win stored, the win
// the rules give) or is older than rounds that can be replayed, then "verified N rounds" when
// none differs. Returns the exit status: 0, or 1 when a round differs (said in one line on
// `err`) or the save cannot be read (its reason on `err`).
int VerifyHistory(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace app
