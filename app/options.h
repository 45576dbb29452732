// The command line of `casino`. Parsing only reads the arguments: nothing is opened or
// written, so a bad command line can never touch a save.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/time_service.h"
#include "app/window_size.h"

namespace app {

// One scripted tap of `--tap`: the object called `object`, tapped before frame `frame`.
struct ScriptedTap {
    std::string object;
    int frame = 0;
    friend bool operator==(const ScriptedTap&, const ScriptedTap&) = default;
};

struct Options {
    bool help = false;
    bool version = false;
    bool printProfile = false;
    bool printHistory = false;
    bool verifyHistory = false;
    bool headless = false;
    bool realtime = false;
    bool drawEveryFrame = false;  // headless: draw frames nobody saves (to measure them)
    std::optional<int> frames;
    std::optional<std::string> screenshot;
    std::optional<std::string> printScene;  // JSON of the texts and buttons of the last frame
    std::optional<std::string> open;        // "slot", "poker", "lotto" or "store"
    std::optional<std::string> language;  // --lang: "en" or "de", over the save's and the system's
    std::optional<int> spins;
    std::optional<int> autoplay;            // spins of headless autoplay
    std::optional<int> stopWin;             // autoplay stops at a single win of this many bets
    std::optional<int> stopLoss;            // ... or once the budget fell by this many bets
    std::optional<int> deals;               // poker: deal K times
    std::optional<std::string> doubleCall;  // poker: "red", "black" or "alternate" on a win
    std::optional<int> doubles;             // poker: up to N calls per win before collecting
    std::optional<std::vector<int>> picks;  // lotto: six different numbers from 1 to 48
    std::optional<int> plays;               // lotto draws to play
    std::vector<ScriptedTap> taps;          // headless: --tap NAME@FRAME,...
    std::vector<ScriptedTap> keys;          // headless: --keys KEY@FRAME,... (key names)
    std::vector<ScriptedTap> pads;          // headless: --pad BUTTON@FRAME,... (pad buttons)
    std::optional<std::string> dataDir;
    std::optional<std::string> settingsFile;
    std::optional<std::string> assetDir;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> log;  // a file path, "stderr" or "off"
    std::optional<WindowSize> window;
    std::optional<TimeServiceAddress> timeService;
};

struct OptionsResult {
    Options options;
    std::string error;  // empty when the command line is good
    bool ok() const { return error.empty(); }
};

// `arguments` excludes the program name. Accepts "--name value" and "--name=value"; "--" ends
// the options (casino takes no other arguments, so anything after it is an error).
OptionsResult ParseOptions(const std::vector<std::string_view>& arguments);

std::string UsageText();
// Every option ParseOptions takes ("--frames", "-h", ...), sorted: --help must name each.
std::vector<std::string> OptionNames();
std::string VersionText();  // "casino 0.1\n"

}  // namespace app
