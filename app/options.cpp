/*
 * Turns the program's arguments into an Options value or a single error message. ParseOptions cuts
 * each argument into a name and an optional inline value and looks the name up in two tables:
 * flags, which set a bool member, and value options, whose setter parses the text and stores it. A
 * setter returns an empty string on success and a message otherwise, and the first message ends
 * the parse. Once all arguments are read, CheckCombination refuses mixes that make no sense
 * together. The two tables also supply OptionNames, while the help text is written out by hand and
 * has to be kept in step with them.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>

#include "app/path_check.h"
#include "i18n/texts.h"
#include "platform/pad.h"

namespace app {
namespace {

// These limits are the upper bounds given to ParseWhole. Each fits in an int, which the casts on
// its result count on, so a raised limit must stay below 2^31.
constexpr int kMostFrames = 100'000'000;  // about 19 days at 60 frames per second
// Shared by --spins, --autoplay, --deals and --plays.
constexpr int kMostSpins = 1'000'000;
constexpr int kMostMultiple = 1'000'000;  // times the bet
constexpr int kMostDoubles = 31;          // a stake doubles past 32-bit credits long before
constexpr int kLottoBalls = 48;
constexpr std::size_t kLottoPicks = 6;

// "3,7,12,25,31,44": six different numbers from 1 to 48.
std::optional<std::vector<int>> ParsePicks(std::string_view text) {
    // Keeps the numbers in the order typed. "3,7" is cut into "3" and "7", both are stored, and
    // the count of 2 then makes the whole list fail.
    std::vector<int> picks;
    while (true) {
        const std::size_t comma = text.find(',');
        // On the last number comma is npos, and substr(0, npos) takes all the remaining text, so
        // the end of the list needs no case of its own.
        const auto number = ParseWhole(text.substr(0, comma), 1, kLottoBalls);
        if (!number) return std::nullopt;
        const int pick = static_cast<int>(*number);
        // A repeated number is refused at once. As the numbers differ and lie between 1 and 48,
        // the list stays short enough for a plain search however long the text is.
        for (const int earlier : picks) {
            if (earlier == pick) return std::nullopt;
        }
        picks.push_back(pick);
        if (comma == std::string_view::npos) break;
        text = text.substr(comma + 1);
    }
    // The count is tested after the loop, so too few and too many numbers fail in the same place.
    if (picks.size() != kLottoPicks) return std::nullopt;
    return picks;
}

// Accepts plain decimal digits over the full 64-bit range. "007" gives 7; a sign or a leading
// space fails on the first character.
std::optional<std::uint64_t> ParseSeed(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Two different failures meet here: 18446744073709551616 is one too large and sets error,
    // while "12x" converts to 12 without an error but leaves end at the x.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// One option that takes a value: stores it, or returns what is wrong with it.
using ValueSetter = std::function<std::string(Options&, std::string_view)>;

// Stores a copy, so the field does not depend on the argument text. An inline value may be empty,
// as in "--log=", and is refused with the field left as it was.
std::string SetText(std::optional<std::string>& field, std::string_view name,
                    std::string_view value) {
    if (value.empty()) return std::string(name) + " needs a non-empty value";
    field = std::string(value);
    return {};
}

// The lowest count is 1, so a count that is present is never zero and CheckCombination can read
// presence as "given". "--spins 0" yields "--spins expects a whole number from 1 to 1000000, got
// '0'".
std::string SetCount(std::optional<int>& field, std::string_view name, std::string_view value,
                     int most) {
    const auto count = ParseWhole(value, 1, most);
    if (!count) {
        return std::string(name) + " expects a whole number from 1 to " + std::to_string(most) +
               ", got '" + std::string(value) + "'";
    }
    field = static_cast<int>(*count);
    return {};
}

// A file or folder: refused here when the system could not take it.
std::string SetPath(std::optional<std::string>& field, std::string_view name,
                    std::string_view value) {
    // The length is judged before anything is stored, and the message uses the shortened form
    // because a refused path is a long one. The special words of --log, "stderr" and "off", come
    // through here too and are stored as ordinary text.
    if (const std::string tooLong = PathTooLong(value); !tooLong.empty())
        return std::string(name) + " " + ShownPath(value) + ": " + tooLong;
    return SetText(field, name, value);
}

// "SpinButton@10,Card2@300": each tap an object name and the frame it comes before.
// `option` and `what` name the option and its names in the message; `known` (when given)
// says which names it takes.
std::string SetTaps(std::vector<ScriptedTap>& taps, std::string_view value,
                    std::string_view option = "--tap", std::string_view what = "NAME",
                    bool (*known)(std::string_view) = nullptr) {
    const std::string one = std::string(what) + "@FRAME";
    // Built before the loop because the loop cuts value down piece by piece, while the message
    // should quote the whole list.
    std::string usage = std::string(option) + " expects " + one + "[," + one + "...], got '" +
                        std::string(value) + "'";
    if (value.empty()) return usage;
    while (true) {
        const std::size_t comma = value.find(',');
        const std::string_view one = value.substr(0, comma);
        // The last @ separates name and frame, so a name may contain one itself: "A@B@10" is the
        // name "A@B" and frame 10. A position of 0 means the name is empty.
        const std::size_t at = one.rfind('@');
        if (at == 0 || at == std::string_view::npos) return usage;
        // Unlike the counts, a frame may be 0, which places the tap before the first frame.
        const auto frame = ParseWhole(one.substr(at + 1), 0, kMostFrames);
        if (!frame) return usage;
        // Without a known function any non-empty name is taken, as for --tap, where parsing has no
        // scene to look the object up in.
        if (known != nullptr && !known(one.substr(0, at)))
            return std::string(option) + ": no " + std::string(what) + " is called '" +
                   std::string(one.substr(0, at)) + "'";
        // Taps are stored in the order typed, neither sorted nor checked for repeats. If a later
        // piece fails, the earlier ones stay in the vector, so the caller has to go by the error
        // and not by the contents.
        taps.push_back({std::string(one.substr(0, at)), static_cast<int>(*frame)});
        if (comma == std::string_view::npos) return {};
        value = value.substr(comma + 1);
    }
}

// The keys --keys can press (as the window names them).
constexpr std::string_view kScriptKeys[] = {"Tab",   "Shift+Tab", "Up",    "Down",  "Left",
                                            "Right", "Return",    "Space", "Escape"};

// Built on the first call and shared afterwards. The keys are views of string literals, which live
// as long as the program. A new option needs an entry here, a line in UsageText and, if it depends
// on other options, a rule in CheckCombination.
const std::map<std::string_view, ValueSetter>& ValueOptions() {
    static const std::map<std::string_view, ValueSetter> options{
        {"--frames",
         [](Options& o, std::string_view v) {
             return SetCount(o.frames, "--frames", v, kMostFrames);
         }},
        {"--spins", [](Options& o,
                       std::string_view v) { return SetCount(o.spins, "--spins", v, kMostSpins); }},
        {"--autoplay",
         [](Options& o, std::string_view v) {
             return SetCount(o.autoplay, "--autoplay", v, kMostSpins);
         }},
        {"--stop-win",
         [](Options& o, std::string_view v) {
             return SetCount(o.stopWin, "--stop-win", v, kMostMultiple);
         }},
        {"--stop-loss",
         [](Options& o, std::string_view v) {
             return SetCount(o.stopLoss, "--stop-loss", v, kMostMultiple);
         }},
        {"--deals", [](Options& o,
                       std::string_view v) { return SetCount(o.deals, "--deals", v, kMostSpins); }},
        {"--doubles",
         [](Options& o, std::string_view v) {
             return SetCount(o.doubles, "--doubles", v, kMostDoubles);
         }},
        {"--double",
         [](Options& o, std::string_view v) -> std::string {
             // The words are matched exactly, so "Red" is refused.
             if (v != "red" && v != "black" && v != "alternate") {
                 return "--double expects red, black or alternate, got '" + std::string(v) + "'";
             }
             o.doubleCall = std::string(v);
             return {};
         }},
        {"--plays", [](Options& o,
                       std::string_view v) { return SetCount(o.plays, "--plays", v, kMostSpins); }},
        {"--picks",
         [](Options& o, std::string_view v) -> std::string {
             o.picks = ParsePicks(v);
             // A failed parse has just left the field empty, so testing the field tests the parse.
             if (!o.picks) {
                 return "--picks expects six different numbers from 1 to 48 separated by commas, "
                        "such as 3,7,12,25,31,44, got '" +
                        std::string(v) + "'";
             }
             return {};
         }},
        {"--tap", [](Options& o, std::string_view v) { return SetTaps(o.taps, v); }},
        {"--keys",
         [](Options& o, std::string_view v) {
             // The lambda captures nothing, which is what lets it convert to the plain function
             // pointer SetTaps takes. Key names must match in case as well: "tab" is not a key.
             return SetTaps(o.keys, v, "--keys", "KEY", [](std::string_view key) {
                 for (std::string_view known : kScriptKeys) {
                     if (key == known) return true;
                 }
                 return false;
             });
         }},
        {"--pad",
         [](Options& o, std::string_view v) {
             return SetTaps(o.pads, v, "--pad", "BUTTON", [](std::string_view button) {
                 // Button names are tried first, then the stick. "stick-" has six characters, so
                 // "stick-up" passes "up" to PadStickNamed, which keeps it apart from the button
                 // "up". For a name shorter than six characters substr(0, 6) returns what there
                 // is, and substr(6) runs only after the prefix matched, so neither can throw.
                 return platform::PadButtonNamed(button).has_value() ||
                        (button.substr(0, 6) == "stick-" &&
                         platform::PadStickNamed(button.substr(6)).has_value());
             });
         }},
        {"--screenshot",
         [](Options& o, std::string_view v) { return SetPath(o.screenshot, "--screenshot", v); }},
        {"--print-scene",
         [](Options& o, std::string_view v) { return SetPath(o.printScene, "--print-scene", v); }},
        {"--data-dir",
         [](Options& o, std::string_view v) { return SetPath(o.dataDir, "--data-dir", v); }},
        {"--settings",
         [](Options& o, std::string_view v) { return SetPath(o.settingsFile, "--settings", v); }},
        {"--asset-dir",
         [](Options& o, std::string_view v) { return SetPath(o.assetDir, "--asset-dir", v); }},
        {"--log", [](Options& o, std::string_view v) { return SetPath(o.log, "--log", v); }},
        {"--open",
         [](Options& o, std::string_view v) -> std::string {
             // CheckCombination compares the stored word with "slot", "poker" and "lotto" again,
             // so a renamed game has to change in both places.
             if (v != "slot" && v != "poker" && v != "lotto" && v != "store") {
                 return "--open knows the games 'slot', 'poker' and 'lotto' and "
                        "the menu's 'store', got '" +
                        std::string(v) + "'";
             }
             o.open = std::string(v);
             return {};
         }},
        {"--lang",
         [](Options& o, std::string_view v) -> std::string {
             if (!i18n::Speaks(v))
                 return "--lang knows 'en' and 'de', got '" + std::string(v) + "'";
             o.language = std::string(v);
             return {};
         }},
        {"--seed",
         [](Options& o, std::string_view v) -> std::string {
             o.seed = ParseSeed(v);
             // Tests whether a seed is present, not its value: 0 is a valid seed.
             if (!o.seed)
                 return "--seed expects a whole number from 0 to 18446744073709551615, got '" +
                        std::string(v) + "'";
             return {};
         }},
        {"--time-service",
         [](Options& o, std::string_view v) -> std::string {
             o.timeService = ParseTimeServiceUrl(v);
             if (!o.timeService)
                 return "--time-service expects http(s)://HOST[:PORT] such as "
                        "https://worldtimeapi.org, got '" +
                        std::string(v) + "'";
             // The form of the address comes first and the rules for it second, so a malformed URL
             // gets the usage message and a well-formed but refused one gets its own reason.
             if (const std::string problem = TimeServiceProblem(*o.timeService); !problem.empty())
                 return "--time-service " + std::string(v) + ": " + problem;
             return {};
         }},
        {"--window",
         [](Options& o, std::string_view v) -> std::string {
             o.window = ParseWindowSize(v);
             if (!o.window)
                 return "--window expects WIDTHxHEIGHT such as 1280x720 (each side up to " +
                        std::to_string(kLargestSide) + ", at most 7680x4320 pixels), got '" +
                        std::string(v) + "'";
             return {};
         }},
    };
    return options;
}

// Maps a name to the bool member it sets, so one assignment in ParseOptions serves all flags. Two
// names may share a member, as --help and -h do.
const std::map<std::string_view, bool Options::*>& FlagOptions() {
    static const std::map<std::string_view, bool Options::*> flags{
        {"--help", &Options::help},
        {"--version", &Options::version},
        {"-h", &Options::help},
        {"--headless", &Options::headless},
        {"--realtime", &Options::realtime},
        {"--draw-every-frame", &Options::drawEveryFrame},
        {"--print-profile", &Options::printProfile},
        {"--print-history", &Options::printHistory},
        {"--verify-history", &Options::verifyHistory},
    };
    return flags;
}

// Combinations that cannot mean anything; checked once every option is read.
std::string CheckCombination(const Options& o) {
    // Counts the save-reading commands given: 0 is ordinary play, 1 is a read, and more than 1 is
    // refused.
    const int reads =
        (o.printProfile ? 1 : 0) + (o.printHistory ? 1 : 0) + (o.verifyHistory ? 1 : 0);
    if (reads > 1)
        return "--print-profile, --print-history and --verify-history read the save one at a time";
    if (reads == 1) {
        // These are the options that steer play. A new play option has to be added here, or it
        // would be accepted and then have no meaning beside a command that just reads the save.
        if (o.headless || o.frames || o.screenshot || o.printScene || o.open || o.spins ||
            o.picks || o.plays || o.deals || o.doubleCall || o.doubles || !o.taps.empty() ||
            !o.keys.empty() || !o.pads.empty() || o.autoplay || o.stopWin || o.stopLoss ||
            o.realtime || o.drawEveryFrame || o.seed || o.window) {
            // Exactly one of the three flags is set here, so the last name needs no test.
            return std::string(o.printProfile   ? "--print-profile"
                               : o.printHistory ? "--print-history"
                                                : "--verify-history") +
                   " only reads the save; it takes no play options (only --data-dir, "
                   "--settings, --log)";
        }
        // The options that the rules below look at have all been refused above, so nothing is left
        // to check.
        return {};
    }
    if (o.headless && !o.frames) return "--headless needs --frames N (how many frames to run)";
    // Both files are written for the end of the same run, so with one name the second would
    // replace the first. The names are compared as typed.
    if (o.screenshot && o.printScene && *o.screenshot == *o.printScene)
        return "--screenshot and --print-scene name the same file";
    if (!o.headless) {
        // The first match in this order is the one reported. --print-scene and --picks are left
        // out on purpose of the rule: they are accepted with a window too. --stop-win,
        // --stop-loss, --double and --doubles need no entry, because further down they require
        // --autoplay or --deals, which are listed.
        for (const auto& [given, name] :
             {std::pair{o.frames.has_value(), "--frames"},
              std::pair{o.screenshot.has_value(), "--screenshot"},
              std::pair{o.spins.has_value(), "--spins"}, std::pair{o.plays.has_value(), "--plays"},
              std::pair{o.deals.has_value(), "--deals"}, std::pair{!o.taps.empty(), "--tap"},
              std::pair{!o.keys.empty(), "--keys"}, std::pair{!o.pads.empty(), "--pad"},
              std::pair{o.autoplay.has_value(), "--autoplay"}, std::pair{o.realtime, "--realtime"},
              std::pair{o.drawEveryFrame, "--draw-every-frame"}}) {
            if (given) return std::string(name) + " only works with --headless";
        }
    }
    // An empty optional never equals a string, so this also catches a missing --open, not just
    // another game.
    if (o.spins && o.open != "slot")
        return "--spins needs --open slot (the spin button is on the slot table)";
    if (o.autoplay && o.open != "slot")
        return "--autoplay needs --open slot (autoplay is on the slot table)";
    if (o.autoplay && o.spins) return "--autoplay and --spins both play the slot: give one";
    // With both limits given, the message names --stop-win.
    if ((o.stopWin || o.stopLoss) && !o.autoplay)
        return std::string(o.stopWin ? "--stop-win" : "--stop-loss") + " needs --autoplay N";
    if (o.deals && o.open != "poker")
        return "--deals needs --open poker (the deal button is on the poker table)";
    // Together these three rules tie the options into a group: --double requires --deals and
    // --doubles, and --doubles requires --double. --deals alone is fine.
    if (o.doubleCall && !o.deals)
        return "--double needs --deals K (it plays the wins of those deals)";
    if (o.doubleCall && !o.doubles) return "--double needs --doubles N (how many calls per win)";
    if (o.doubles && !o.doubleCall) return "--doubles needs --double red|black|alternate";
    if (o.picks && o.open != "lotto") return "--picks needs --open lotto";
    // --plays needs no check of the table: it requires --picks, and the rule before it ties that
    // to --open lotto.
    if (o.plays && !o.picks) return "--plays needs --picks (the six numbers to play)";
    return {};
}

}  // namespace

// Stops at the first problem, so one bad command line gives one message. On failure the options
// read so far remain in the result, and callers must ask ok() before using them.
OptionsResult ParseOptions(const std::vector<std::string_view>& arguments) {
    OptionsResult result;
    // Keyed by views into the arguments, which outlive this local map.
    std::map<std::string_view, bool> seen;
    // Sets the error on result and returns a copy of it, so each failure can be written as a
    // single return. The program name and the hint at --help are added here, which is why the
    // setters' messages have neither.
    const auto fail = [&result](std::string message) {
        result.error = "casino: " + std::move(message) + " (see casino --help)";
        return result;
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        // Anything after "--" ends up here, a second "--" included. A lone "--" at the end is
        // accepted.
        if (optionsEnded) return fail("unexpected argument '" + std::string(name) + "'");
        if (name == "--") {
            optionsEnded = true;
            continue;
        }
        std::optional<std::string_view> inlineValue;
        // The cut is at the first equals sign, so "--data-dir=/a=b" gives the value "/a=b". With a
        // single dash nothing is cut: "-h=1" stays whole and is later refused as an unknown
        // option.
        if (const std::size_t eq = name.find('=');
            name.substr(0, 2) == "--" && eq != std::string_view::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Comes after the cut, so "--seed 1 --seed=2" counts as a repeat. The spelling is what is
        // compared, so -h and --help may stand together. For a new name, operator[] adds an entry
        // that starts as false.
        if (seen[name]) return fail(std::string(name) + " is given twice");
        seen[name] = true;

        if (const auto flag = FlagOptions().find(name); flag != FlagOptions().end()) {
            // Tests that there was an equals sign, not what followed it, so "--headless=" is
            // refused as well.
            if (inlineValue) return fail(std::string(name) + " takes no value");
            result.options.*(flag->second) = true;
            continue;
        }
        const auto option = ValueOptions().find(name);
        if (option == ValueOptions().end()) {
            // A lone "-" counts as an unknown option, while an empty argument or a bare word goes
            // on to the message below.
            if (name.substr(0, 1) == "-") return fail("unknown option '" + std::string(name) + "'");
            return fail("unexpected argument '" + std::string(name) + "'");
        }
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken as the value whatever it looks like, and the increment
            // keeps the loop from reading it again. In "--frames --headless" the text "--headless"
            // becomes the frame count and SetCount refuses it; a "--" in this place does not end
            // the options.
            value = arguments[++i];
        } else {
            return fail(std::string(name) + " needs a value");
        }
        if (std::string problem = option->second(result.options, value); !problem.empty()) {
            return fail(std::move(problem));
        }
    }
    // What is skipped from here on is the combination check, so "--help --spins 5" succeeds
    // without --headless. An unknown option or a bad value has already returned from the loop,
    // even beside --help.
    if (result.options.help) return result;  // help wins over everything else
    if (result.options.version) return result;
    if (std::string problem = CheckCombination(result.options); !problem.empty()) {
        return fail(std::move(problem));
    }
    return result;
}

// "--" is in neither table because ParseOptions handles it itself, so it is put in by hand.
std::vector<std::string> OptionNames() {
    std::vector<std::string> names{"--"};
    for (const auto& [name, setter] : ValueOptions())
        names.emplace_back(name);
    for (const auto& [name, field] : FlagOptions())
        names.emplace_back(name);
    // Each map is sorted on its own, but one follows the other in the list, so the whole has to be
    // sorted again. "-h" comes last, since a dash sorts before a letter.
    std::sort(names.begin(), names.end());
    return names;
}

#ifndef CASINO_VERSION
// Used when the build defines no version. A definition from the build has to be a quoted string,
// because it is joined to text below.
#define CASINO_VERSION "unknown"
#endif

std::string VersionText() {
    return std::string("casino ") + CASINO_VERSION + "\n";
}

std::string UsageText() {
    // A raw string: line breaks and indentation are printed as they stand, and a closing
    // parenthesis directly followed by a double quote would end it early. Numbers such as the 48
    // lotto balls are typed out here and do not follow the constants above.
    return R"(casino: a slot machine, poker and lotto for virtual credits

usage:
  casino [options]                      play in a window
  casino --headless --frames N [...]    run N frames without a window (tests, screenshots)
  casino --print-profile [--data-dir D] print the save, one sorted key=value line each
  casino --print-history [--data-dir D] print the round history, oldest first: time, game,
                                        stake, win, budget after, outcome (tab-separated)
  casino --verify-history [--data-dir D]
                                        replay every kept round with its game's rules

options:
  --data-dir DIR      folder of the save and of settings.toml (default ~/.local/share/casino)
  --settings FILE     settings file to read instead of DIR/settings.toml
  --asset-dir DIR     folder of the generated pictures and sounds
  --seed N            replayable play: fix every random draw to the seed N
  --log FILE|stderr|off   where the debug log goes (default: headless runs to stderr,
                      the window to ~/.local/state/casino/casino.log or $XDG_STATE_HOME)
  --window WxH        window size in pixels, such as 1280x720
  --time-service URL  the world-time service, https://HOST[:PORT] (http:// only for a test
                      server on this machine); the daily bonus is decided on its time
  --open slot|poker|lotto|store  open a game's table, or the menu's store panel, at start
  --lang de|en        speak this language, whatever the save or the system's locale says
  --print-scene FILE  when the run ends, write what its last frame shows as JSON: every
                      visible text (name, text, font size and rectangle in pixels, colour)
                      and button (name, rectangle, interactable)
  --picks a,b,c,d,e,f  with --open lotto: pick these six numbers (1 to 48) on the table
  --print-profile     print the save, one sorted key=value line each, and exit
  --print-history     print the round history, oldest first, one tab-separated line each,
                      and exit
  --verify-history    replay every kept round from its history row with its game's rules;
                      print a line for each that does not match (round number, the win
                      stored, the win the rules give) and exit 1, or print "verified N
                      rounds" and exit 0; a round kept before rounds kept what replays
                      them is listed as not verifiable, an older round, and fails nothing
  --version           print the version and exit
  --help              this text
  --                  ends the options

headless only:
  --headless          run without a window, drawing into pictures (needs --frames)
  --frames N          frames to run at the fixed step of 1/60 s
  --screenshot PATH   write the last frame as a PNG
  --spins K           press the spin button K times, each as soon as the table takes a spin
  --autoplay N        run the slot's autoplay for N spins, as its panel does
  --stop-win X        with --autoplay: stop after a single win of at least X times the bet
  --stop-loss Y       with --autoplay: stop once the budget fell by Y times the bet
  --deals K           press the deal button K times, each as soon as the table takes a deal;
                      every win is collected as soon as red/black takes a collect
  --double red|black|alternate  with --deals: the call to make on each win
  --doubles N         with --double: make up to N calls on each win, then collect (a wrong
                      call ends that hand)
  --plays K           lotto: play K draws of the --picks, each as soon as the table takes one
                      (REPLAY between draws keeps the numbers)
  --tap NAME@F,...    tap the object called NAME (such as GambleButton, Card2, QuickSpinButton
                      on the slot table, LottoSkipButton during a lotto draw; SettingsButton,
                      then MusicVolumeDown/Up, QuickSpinSwitch, ReminderNext or LanguageNext on
                      the settings panel) before frame F
  --keys KEY@F,...    press and release KEY before frame F: Tab, Shift+Tab, Up, Down, Left,
                      Right, Return, Space, Escape (as the window's keys do)
  --pad BUTTON@F,...  a game controller's button before frame F: a, b, up, down, left, right,
                      lb, rb (and x, y, back, start), or the left stick pushed and let go:
                      stick-up, stick-down, stick-left, stick-right
  --realtime          pace the frames at 60 per second of wall time
  --draw-every-frame  draw every headless frame, not only the one saved (to measure drawing)

keys in the window: Tab, Shift+Tab and the arrow keys move the focus ring over the buttons,
Return (or Space while the ring shows) presses the one it is on; Space alone spins or stops
the reels (on the poker table: DEAL, on the lotto table: PLAY); Escape closes the panel or
popup in front, else returns to the menu (asking first while a double-up stake is in play);
F11 toggles full screen. A game controller: the pad or left stick moves the ring, A presses,
B goes back, the shoulder buttons step through the buttons in reading order.
)";
}

}  // namespace app
