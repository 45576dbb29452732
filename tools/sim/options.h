// The command line of casino-sim.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/sim/tally.h"

namespace sim {

struct Options {
    Game game = Game::Slot;
    std::uint64_t rounds = 1'000'000;
    std::int32_t bet = 50;
    std::optional<std::uint64_t> seed;  // none: a fresh one, printed so the run can be replayed
    unsigned threads = 0;               // 0: one per CPU the process may run on
    bool json = false;
    bool exact = false;  // also the exact figures, worked out from the rules
    std::string chart;   // SVG file to write, if any
    bool quiet = false;
    std::optional<std::array<std::int32_t, 6>> picks;  // lotto; none: six random picks a round
    bool help = false;
    bool version = false;
};

// A bad command line; the message says what is wrong and what is allowed.
class OptionError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// `args` without the program name.
Options ParseOptions(const std::vector<std::string>& args);
std::string Usage();
std::string VersionText();  // "casino-sim 0.1\n"

inline constexpr std::uint64_t kMaxRounds = 1'000'000'000'000ULL;
inline constexpr unsigned kMaxThreads = 1024;

}  // namespace sim
