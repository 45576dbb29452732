/*
 * Turns the command line into an Options value, or throws OptionError with a message meant for the
 * user. ParseOptions walks the arguments once, handing numbers to ParseCount and lotto picks to
 * ParsePicks, which check form and range on the spot. Rules that depend on the game wait until the
 * walk is over, because the game's name may come after the options. The bet ladder in the messages
 * and in the usage text is built from User::BetLevels, the same list that --bet is checked
 * against.
 */
#include "tools/sim/options.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>

#include "profile/user.h"

namespace sim {
namespace {

// Puts last before the final word and commas before the others: 1, 2, 3 with " or " gives "1, 2 or
// 3". A single word comes back unchanged and an empty list gives an empty text.
std::string Join(const std::vector<std::string>& words, std::string_view last) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) text += i + 1 == words.size() ? std::string(last) : std::string(", ");
        text += words[i];
    }
    return text;
}

std::string BetLadder() {
    std::vector<std::string> bets;
    bets.reserve(User::BetLevels.size());
    for (const std::int32_t bet : User::BetLevels)
        bets.push_back(std::to_string(bet));
    return Join(bets, " or ");
}

// Digits only: "1e6", "-5" and "10k" are refused rather than half read.
std::uint64_t ParseCount(std::string_view option, const std::string& text, std::uint64_t lowest,
                         std::uint64_t highest) {
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        throw OptionError(std::string(option) + " takes a whole number, not \"" + text + "\"");
    }
    std::uint64_t value = 0;
    bool fits = true;
    for (const char c : text) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying whether value * 10 + digit still fits. With value
        // 1844674407370955161 a digit 5 gives exactly UINT64_MAX and passes, while a 6 does not.
        // The sum may wrap afterwards, but fits stays false, so the wrapped value is never
        // returned.
        if (value > (UINT64_MAX - digit) / 10) fits = false;
        value = value * 10 + digit;
    }
    if (!fits || value < lowest || value > highest) {
        throw OptionError(std::string(option) + " must be from " + std::to_string(lowest) + " to " +
                          std::to_string(highest) + ", not " + text);
    }
    return value;
}

std::array<std::int32_t, 6> ParsePicks(const std::string& text) {
    std::vector<std::int32_t> picks;
    std::size_t start = 0;
    // The test is <= so that a trailing comma yields one last empty piece, which ParseCount
    // refuses. For "3,7" the pieces start at 0 and 2, and start then becomes 4, past the length of
    // 3, which ends the loop.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        picks.push_back(static_cast<std::int32_t>(
            ParseCount("--picks", text.substr(start, comma - start), 1, 48)));
        start = comma + 1;
    }
    // The set drops duplicates, so 3,3,7,19,22,30 has six picks but only five different ones and
    // is refused.
    if (picks.size() != 6 || std::set<std::int32_t>(picks.begin(), picks.end()).size() != 6) {
        throw OptionError("--picks takes six different numbers from 1 to 48, like 3,7,19,22,30,41");
    }
    std::array<std::int32_t, 6> out{};
    std::copy(picks.begin(), picks.end(), out.begin());
    return out;
}

// The game's own word for a round.
std::string_view RoundWord(Game game) {
    switch (game) {
        case Game::Slot:
            return "--spins";
        case Game::Poker:
            return "--deals";
        case Game::Lotto:
            return "--draws";
    }
    return "--rounds";
}

// Names that set the same thing count as one option when checking for repeats.
std::string SameOption(const std::string& name) {
    if (name == "--spins" || name == "--deals" || name == "--draws") return "--rounds";
    if (name == "-h") return "--help";
    return name;
}

// `earlierRounds`: the option that set the round count before, if any.
std::string GivenTwice(const std::string& name, const std::string& earlierRounds) {
    // Names both spellings when they differ: --spins followed by --rounds reports "--spins and
    // --rounds", while --spins twice falls through to the plain message.
    if (SameOption(name) == "--rounds" && earlierRounds != name)
        return "the round count is given twice (" + earlierRounds + " and " + name + ")";
    return name + " is given twice";
}

}  // namespace

// The first error found ends the parse by exception, so a caller never gets a half-filled Options.
// Fields that are not mentioned keep the defaults of the struct.
Options ParseOptions(const std::vector<std::string>& args) {
    Options options;
    std::optional<Game> game;
    std::string roundsWord;  // the option that set the count, checked against the game
    bool picksGiven = false;
    std::set<std::string> seen;
    bool optionsEnded = false;  // after "--" only the game's name may follow
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        if (!optionsEnded && name == "--") {
            optionsEnded = true;
            continue;
        }
        std::optional<std::string> inlineValue;
        // Splits at the first equals sign, so a value may contain more of them: --chart=a=b.svg
        // gives the value a=b.svg. Only names with two dashes are split.
        if (!optionsEnded && name.rfind("--", 0) == 0 && name.find('=') != std::string::npos) {
            inlineValue = name.substr(name.find('=') + 1);
            name = name.substr(0, name.find('='));
        }
        if (optionsEnded && name != "slot" && name != "poker" && name != "lotto") {
            throw OptionError("unknown game \"" + name + "\": choose slot, poker or lotto");
        }
        // rfind with position 0 can match only at the start, which makes it a prefix test. The
        // name is recorded under its shared spelling, so --deals after --rounds is caught here,
        // before its value is read.
        if (name.rfind('-', 0) == 0 && !seen.insert(SameOption(name)).second) {
            throw OptionError(GivenTwice(name, roundsWord));
        }
        // Takes the text after the equals sign if there was one, otherwise consumes the next
        // argument by advancing the loop's own i. Each call may consume one, so a branch must call
        // it once and keep the result. The next argument is taken even when it starts with a dash.
        auto value = [&]() -> std::string {
            if (inlineValue) return *inlineValue;
            if (i + 1 >= args.size()) throw OptionError(name + " needs a value");
            return args[++i];
        };
        // Switches call this so that a form like --json=yes is refused instead of having its value
        // ignored.
        auto flag = [&] {
            if (inlineValue) throw OptionError(name + " takes no value");
        };
        if (name == "slot" || name == "poker" || name == "lotto") {
            // Naming the same game twice is refused too, not just two different ones.
            if (game)
                throw OptionError("one game at a time: " + std::string(GameName(*game)) + " or " +
                                  name);
            game = name == "slot" ? Game::Slot : name == "poker" ? Game::Poker : Game::Lotto;
        } else if (name == "--rounds" || name == "--spins" || name == "--deals" ||
                   name == "--draws") {
            options.rounds = ParseCount(name, value(), 1, kMaxRounds);
            // Set only after the count was accepted, so a later repeat can name the option that
            // came first.
            roundsWord = name;
        } else if (name == "--bet") {
            const std::string text = value();
            // The full range is allowed here because ParseCount only has to check the form; the
            // ladder decides which bets are valid.
            const std::uint64_t bet = ParseCount("--bet", text, 0, UINT64_MAX);
            // Compares in 64 bits, before any narrowing: 4294967346 is 2^32 + 50 and would
            // otherwise shrink to 50 and could pass as a real step.
            const bool onTheLadder = std::any_of(
                User::BetLevels.begin(), User::BetLevels.end(),
                [bet](std::int32_t step) { return static_cast<std::uint64_t>(step) == bet; });
            if (!onTheLadder) {
                throw OptionError("--bet must be a step of the bet ladder: " + BetLadder() +
                                  ", not " + text);
            }
            options.bet = static_cast<std::int32_t>(bet);
        } else if (name == "--seed") {
            options.seed = ParseCount("--seed", value(), 0, UINT64_MAX);
        } else if (name == "--threads") {
            // Zero is refused on the command line because in Options it means that no number was
            // chosen. The upper limit makes the narrowing cast lossless.
            options.threads =
                static_cast<unsigned>(ParseCount("--threads", value(), 1, kMaxThreads));
        } else if (name == "--json") {
            flag();
            options.json = true;
        } else if (name == "--exact") {
            flag();
            options.exact = true;
        } else if (name == "--chart") {
            options.chart = value();
            if (options.chart.empty()) throw OptionError("--chart needs a file name");
            // Everything from the last dot counts as the extension, and only this copy is lowered:
            // Out.SVG is accepted and the file keeps its spelling. The cast to unsigned char is
            // needed because tolower is undefined for negative values other than EOF.
            const std::size_t dot = options.chart.rfind('.');
            std::string extension = dot == std::string::npos ? "" : options.chart.substr(dot);
            for (char& c : extension)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (extension != ".svg") {
                throw OptionError("--chart draws SVG: give a file name ending in .svg, not \"" +
                                  options.chart + "\"");
            }
        } else if (name == "--quiet") {
            flag();
            options.quiet = true;
        } else if (name == "--picks") {
            options.picks = ParsePicks(value());
            picksGiven = true;
        } else if (name == "--help" || name == "-h") {
            options.help = true;
            // Returns at once, so no game is required and later arguments are not looked at; an
            // error before this point has already been thrown.
            return options;
        } else if (name == "--version") {
            options.version = true;
            return options;
        } else if (name.rfind('-', 0) == 0) {
            throw OptionError("unknown option " + name);
        } else {
            throw OptionError("unknown game \"" + name + "\": choose slot, poker or lotto");
        }
    }
    if (!game) throw OptionError("which game? choose slot, poker or lotto");
    options.game = *game;
    // --rounds suits every game, but a game's own word must match: --deals with slot is refused
    // with a hint to use --spins.
    if (!roundsWord.empty() && roundsWord != "--rounds" && roundsWord != RoundWord(options.game)) {
        throw OptionError(roundsWord + " does not count " + std::string(GameName(options.game)) +
                          " rounds: use " + std::string(RoundWord(options.game)) + " or --rounds");
    }
    if (picksGiven && options.game != Game::Lotto)
        throw OptionError("--picks is for the lotto only");
    return options;
}

#ifndef CASINO_VERSION
// A build may define this itself, as a string literal, since VersionText joins it to text.
#define CASINO_VERSION "unknown"
#endif

std::string VersionText() {
    return std::string("casino-sim ") + CASINO_VERSION + "\n";
}

std::string Usage() {
    return "usage: casino-sim slot|poker|lotto [options]\n"
           "\n"
           "Plays rounds through the game's own model and prints its par sheet.\n"
           "\n"
           "  --rounds N        rounds to play (default 1000000); also --spins (slot),\n"
           "                    --deals (poker), --draws (lotto)\n"
           "  --bet B           the stake of a round, a step of the bet ladder\n"
           "                    (" +
           BetLadder() +
           "; default 50)\n"
           "  --seed S          replay a run: the same seed and thread count give the same sheet\n"
           "  --threads T       worker threads (default: one per CPU this process may use)\n"
           "  --picks a,...,f   lotto: six fixed picks from 1 to 48 (default: random each draw)\n"
           "  --exact           also print the exact figures, worked out from the rules and\n"
           "                    the weights, and how far the simulated ones are from them\n"
           "  --json            print the sheet as one JSON object\n"
           "  --chart FILE.svg  also draw the win distribution and the RTP converging\n"
           "  --quiet           no progress bar\n"
           "  --version         print the version\n"
           "  --help            this text\n"
           "\n"
           "Each option may be given once; -- ends the options.\n";
}

}  // namespace sim
