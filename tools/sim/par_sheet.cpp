/*
 * Prints a finished RunResult as a text sheet or as one JSON object. Both forms start from
 * Summarize on the run's statistics, then add the comparison with the exact figures if the run
 * carries them, the win distribution, and a table that depends on the game. Compare and
 * ExpectedHandShare serve both, so the two forms show the same figures. The text goes through
 * Format, Percent and Grouped, while the JSON is built from the inside out: each nested object or
 * array is closed to a string and then appended to its parent.
 */
#include "tools/sim/par_sheet.h"

#include "tools/sim/number_text.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "lotto/lotto_game.h"
#include "model/cell.h"
#include "odds/lotto_odds.h"
#include "poker/hand_generator.h"

namespace sim {
namespace {

// Takes a fraction, not a percentage: 0.9531 prints as "95.3100 %".
std::string Percent(double share, int decimals = 4) {
    return Format("%.*f %%", decimals, share * 100.0);
}

// An empty whole gives 0 instead of a division by zero, so a run stopped before its first round
// can still be printed. This overload serves counts of rounds; the signed one below serves credit
// amounts.
double Share(std::uint64_t part, std::uint64_t whole) {
    return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole);
}

double Share(std::int64_t part, std::int64_t whole) {
    return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole);
}

// JSON numbers: finite doubles with enough digits to read back the same value.
std::string Number(double value) {
    return Format("%.10g", value);
}

// Escapes only the quote and the backslash, so the text must hold no control characters, which
// JSON does not allow raw inside a string.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string PicksText(const RunResult& run) {
    if (!run.picks) return "random each draw";
    std::string text;
    for (const std::int32_t pick : *run.picks) {
        if (!text.empty()) text += ',';
        text += std::to_string(pick);
    }
    return text;
}

// Builds a JSON object or array by appending, one member at a time.
class Json {
public:
    // The opening bracket decides the closing one. Anything but a curly brace is closed as an
    // array, so open should be one of the two JSON brackets.
    explicit Json(char open) : close_(open == '{' ? '}' : ']') { text_ += open; }
    // The value is appended as it stands. Text must therefore pass through Quoted first, while
    // numbers, true, null and closed nested objects go in bare. The numeric overloads below turn
    // their value into text and end up here, so commas and names are handled in one place.
    Json& Member(std::string_view name, std::string_view value) {
        Comma();
        text_ += Quoted(name);
        text_ += ':';
        text_ += value;
        return *this;
    }
    Json& Member(std::string_view name, std::uint64_t value) {
        return Member(name, std::to_string(value));
    }
    Json& Member(std::string_view name, std::int64_t value) {
        return Member(name, std::to_string(value));
    }
    Json& Member(std::string_view name, std::int32_t value) {
        return Member(name, std::to_string(value));
    }
    Json& Member(std::string_view name, double value) { return Member(name, Number(value)); }
    // For arrays: a value without a name, again appended as it stands.
    Json& Element(std::string_view value) {
        Comma();
        text_ += value;
        return *this;
    }
    // Call it once, last: the bracket is added to the stored text, so a second call would add
    // another. The result is returned by value, which lets a temporary builder be chained and
    // closed within one expression.
    std::string Close() {
        text_ += close_;
        return text_;
    }

private:
    void Comma() {
        // A length of 1 means that only the opening bracket is there, so the first member gets no
        // comma.
        if (text_.size() > 1) text_ += ',';
    }
    std::string text_;
    char close_;
};

// How far a simulated figure lies from the exact one, in standard errors of the simulation;
// none when the figure cannot vary.
std::optional<double> Distance(double simulated, double exact, double standardError) {
    // Written as a negated comparison so that a NaN error gives no distance either. With simulated
    // 0.955, exact 0.950 and an error of 0.002 the result is +2.5.
    if (!(standardError > 0)) return std::nullopt;
    return (simulated - exact) / standardError;
}

// One row of the comparison: the figures are already formatted with their units, while the
// distance stays a number because the text and the JSON print it differently.
struct Compared {
    const char* label;
    std::string exact, simulated;
    std::optional<double> distance;
};

// The run's figures beside the exact ones: the return's error follows from the exact SD, the
// hit rate's from the exact rate, the SD's from the run's own fourth moment.
std::vector<Compared> Compare(const RunResult& run, const ExactSheet& exact) {
    const RoundStats& stats = run.tally.stats;
    const Summary s = Summarize(stats);
    const double n = static_cast<double>(s.rounds);
    const odds::Figures& e = exact.round;
    // The order matters: JsonSheet takes the distances from rows 0, 1 and 2 by position, so a new
    // row belongs after these three. The errors shrink with the square root of the rounds: an
    // exact SD of 5 bets over 1,000,000 rounds gives the return an error of 0.005, and an exact
    // hit rate of 0.25 gives about 0.00043.
    std::vector<Compared> rows = {
        {"return to player", Percent(e.rtp), Percent(s.rtp),
         Distance(s.rtp, e.rtp, e.Sd() / std::sqrt(n))},
        {"hit rate", Percent(e.hitRate), Percent(s.hitRate),
         Distance(s.hitRate, e.hitRate, std::sqrt(e.hitRate * (1 - e.hitRate) / n))},
        {"SD per round", Format("%.4f bets", e.Sd()), Format("%.4f bets", s.sd),
         Distance(s.sd, e.Sd(), SdStandardError(stats))},
    };
    if (exact.freeSpins) {
        const double simulated = static_cast<double>(run.tally.freeSpins) / n;
        // No standard error is worked out for the free spins, so this row has no distance and the
        // text sheet shows a dash.
        rows.push_back({"free spins per round", Format("%.6f", *exact.freeSpins),
                        Format("%.6f", simulated), std::nullopt});
    }
    return rows;
}

// The bare word null is the JSON value, so it must not be quoted.
std::string JsonDistance(const std::optional<double>& distance) {
    return distance ? Number(*distance) : "null";
}

// A row of symbolWins is also the index into cellList, so the two must keep the same order. The
// result refers to the list's own string.
const std::string& SymbolName(std::size_t row) {
    return DataModel::CellDatabase::cellList[row].CollectionID;
}

}  // namespace

double ExpectedHandShare(std::int32_t pattern) {
    // The designed weights of the kinds (they sum to 9.169), kept apart from the generator so
    // that the sheet checks the generator against them.
    constexpr struct {
        std::int32_t pattern;
        double weight;
    } kWeights[] = {{100, 0.001}, {99, 0.008}, {98, 0.1}, {97, 0.1},
                    {96, 0.5},    {95, 1.5},   {94, 6.96}};
    double total = 0.0, weight = 0.0;
    for (const auto& kind : kWeights) {
        total += kind.weight;
        // The loop goes on after a match because total needs every weight. Pattern 94 gives 6.96 /
        // 9.169, about 0.759; a pattern that is not in the table gives 0.
        if (kind.pattern == pattern) weight = kind.weight;
    }
    return weight / total;
}

// Each line is formatted on its own, because Format cuts its result at 511 characters. The strings
// behind the c_str() arguments are temporaries that live until the end of the statement, long
// enough for the call.
std::string TextSheet(const RunResult& run) {
    const RoundStats& stats = run.tally.stats;
    const Summary s = Summarize(stats);
    // A run with no measured time gets rate 0 rather than a division by zero.
    const double rate = run.seconds > 0 ? static_cast<double>(s.rounds) / run.seconds : 0.0;
    std::string out;
    out += Format("casino-sim %s: %s rounds at a bet of %d (seed %llu, %u threads)\n",
                  std::string(GameName(run.game)).c_str(),
                  Grouped(static_cast<std::int64_t>(s.rounds)).c_str(), run.bet,
                  static_cast<unsigned long long>(run.seed), run.threads);
    out += Format("played in %.2f s, %.2f M rounds per second\n", run.seconds, rate / 1e6);
    if (run.interrupted) {
        // Only an interrupted run shows the rounds asked for; the heading always counts the rounds
        // really played.
        out += "STOPPED EARLY: " + Grouped(static_cast<std::int64_t>(s.rounds)) + " of " +
               Grouped(static_cast<std::int64_t>(run.requestedRounds)) + " rounds played\n";
    }
    if (run.game == Game::Lotto) out += "picks: " + PicksText(run) + "\n";
    out += "\n";
    out += Format("  %-20s %s credits\n", "total staked", Grouped(stats.Staked()).c_str());
    out += Format("  %-20s %s credits\n", "total paid", Grouped(stats.Paid()).c_str());
    // The bounds are the return minus and plus the half-width: 95 % with a half-width of 0.2 %
    // reads 94.8 % to 95.2 %.
    out += Format("  %-20s %s   95 %% CI +/- %s  (%s to %s)\n", "return to player",
                  Percent(s.rtp).c_str(), Percent(s.rtpCi95).c_str(),
                  Percent(s.rtp - s.rtpCi95).c_str(), Percent(s.rtp + s.rtpCi95).c_str());
    out += Format("  %-20s %s of rounds pay anything\n", "hit rate", Percent(s.hitRate).c_str());
    out += Format("  %-20s %.4f bets\n", "SD per round", s.sd);
    out += Format("  %-20s %.4f  (1.96 x SD)\n", "volatility index", s.volatility);
    // The multiple is in units of the bet, so a largest win of 25,000 credits at a bet of 50 reads
    // 500.0 x bet.
    out +=
        Format("  %-20s %s credits (%.1f x bet)\n", "largest win", Grouped(stats.MaxWin()).c_str(),
               Share(stats.MaxWin(), static_cast<std::int64_t>(run.bet)));
    if (run.exact) {
        out += "\n  exact, from the rules   exact              simulated          distance\n";
        for (const Compared& row : Compare(run, *run.exact)) {
            // A positive distance means that the simulated figure lies above the exact one.
            out += Format("  %-22s  %-17s  %-17s  %s\n", row.label, row.exact.c_str(),
                          row.simulated.c_str(),
                          row.distance ? Format("%+.2f SE", *row.distance).c_str() : "-");
        }
        for (const NamedFigures& d : run.exact->doubleUps) {
            out += Format("  %-22s  returns %s, wins %s, SD %.4f stakes\n", d.name.c_str(),
                          Percent(d.figures.rtp).c_str(), Percent(d.figures.hitRate).c_str(),
                          d.figures.Sd());
        }
    }
    out += "\n  win distribution        rounds   share of rounds   share of RTP\n";
    for (std::size_t b = 0; b < kBuckets; ++b) {
        // The two shares have different bases: rounds in the bucket over all rounds, and credits
        // paid in the bucket over all credits paid. A rare bucket can thus have a small first
        // share and a large second one.
        out += Format("  %-10s %19s   %15s   %12s\n", std::string(kBucketLabels[b]).c_str(),
                      Grouped(static_cast<std::int64_t>(stats.Buckets()[b])).c_str(),
                      Percent(Share(stats.Buckets()[b], stats.Rounds())).c_str(),
                      Percent(Share(stats.BucketPaid()[b], stats.Paid()), 2).c_str());
    }
    switch (run.game) {
        case Game::Slot: {
            out += "\n  winning lines   3 reels         4 reels         5 reels\n";
            for (std::size_t row = 0; row < run.tally.symbolWins.size(); ++row) {
                const auto& wins = run.tally.symbolWins[row];
                // Leaves out a symbol only if it has no wins and its probability is not positive.
                // A symbol that could have come up keeps its row of zeros, and one with wins is
                // shown whatever its probability.
                if (wins[0] + wins[1] + wins[2] == 0 &&
                    DataModel::CellDatabase::cellList[row].Probability <= 0)
                    continue;
                out += Format("  %-12s %14s  %14s  %14s\n", SymbolName(row).c_str(),
                              Grouped(static_cast<std::int64_t>(wins[0])).c_str(),
                              Grouped(static_cast<std::int64_t>(wins[1])).c_str(),
                              Grouped(static_cast<std::int64_t>(wins[2])).c_str());
            }
            out += "\n  free spins awarded: " + Grouped(run.tally.freeSpins) + "\n";
            break;
        }
        case Game::Poker: {
            out += "\n  hand kind          multiplier          hands    share       expected\n";
            // Runs downwards from pattern 100, so the table starts with the highest pattern. The
            // counts are stored the other way round: index 0 belongs to kLowestPattern.
            for (std::int32_t pattern = 100; pattern >= kLowestPattern; --pattern) {
                const std::uint64_t hands =
                    run.tally.handKinds[static_cast<std::size_t>(pattern - kLowestPattern)];
                out += Format("  %-18s %10d %14s  %10s  %10s\n", HandKindName(pattern).c_str(),
                              HandGenerator::GetMoneyWon(pattern),
                              Grouped(static_cast<std::int64_t>(hands)).c_str(),
                              Percent(Share(hands, stats.Rounds())).c_str(),
                              Percent(ExpectedHandShare(pattern)).c_str());
            }
            break;
        }
        case Game::Lotto: {
            out += "\n  sixth hit at draw   multiplier          plays      share    expected\n";
            // The bound is <= because sixthHit has one entry more than there are prize draws: the
            // last one counts the plays labelled "never".
            for (std::size_t i = 0; i <= kPrizeDraws; ++i) {
                const std::uint64_t plays = run.tally.sixthHit[i];
                const std::string draw =
                    i < kPrizeDraws ? std::to_string(kFirstPrizeDraw + static_cast<std::int32_t>(i))
                                    : "never";
                // The last row prints a literal 0 so that Odds is read only for the prize draws.
                const std::string multiplier =
                    i < kPrizeDraws ? std::to_string(LottoGame::Odds[i]) : "0";
                // The last row passes the number just after the final prize draw, so its expected
                // share depends on how SixthHitShare treats that value.
                const double expected =
                    odds::SixthHitShare(kFirstPrizeDraw + static_cast<std::int32_t>(i));
                out += Format("  %-18s %11s %14s  %9s  %10s\n", draw.c_str(), multiplier.c_str(),
                              Grouped(static_cast<std::int64_t>(plays)).c_str(),
                              Percent(Share(plays, stats.Rounds())).c_str(),
                              Percent(expected).c_str());
            }
            break;
        }
    }
    return out;
}

// Ends in a single newline after the closing bracket. Unlike the text sheet it always writes both
// requested_rounds and interrupted, so a reader can tell a shortened run without comparing texts.
std::string JsonSheet(const RunResult& run) {
    const RoundStats& stats = run.tally.stats;
    const Summary s = Summarize(stats);
    const double rate = run.seconds > 0 ? static_cast<double>(s.rounds) / run.seconds : 0.0;
    // Shares and returns are fractions (1.43 is 143 %); credit amounts say so in their names.
    // The seed is text: a 64-bit number does not survive a JSON reader that uses doubles.
    Json sheet('{');
    sheet.Member("schema", kJsonSchema)
        .Member("game", Quoted(GameName(run.game)))
        .Member("rounds", s.rounds)
        .Member("requested_rounds", run.requestedRounds)
        .Member("interrupted", run.interrupted ? "true" : "false")
        .Member("bet_credits", run.bet)
        .Member("seed", Quoted(std::to_string(run.seed)))
        .Member("threads", static_cast<std::uint64_t>(run.threads))
        .Member("staked_credits", stats.Staked())
        .Member("paid_credits", stats.Paid())
        .Member("rtp", s.rtp)
        .Member("rtp_ci95", s.rtpCi95)
        .Member("hit_rate", s.hitRate)
        .Member("sd_bets", s.sd)
        .Member("volatility_bets", s.volatility)
        .Member("max_win_credits", stats.MaxWin())
        .Member("seconds", run.seconds)
        .Member("rounds_per_second", rate);
    if (run.exact) {
        const std::vector<Compared> rows = Compare(run, *run.exact);
        const odds::Figures& e = run.exact->round;
        Json exact('{');
        exact.Member("rtp", e.rtp)
            .Member("hit_rate", e.hitRate)
            .Member("sd_bets", e.Sd())
            .Member("rtp_se_distance", JsonDistance(rows[0].distance))
            .Member("hit_rate_se_distance", JsonDistance(rows[1].distance))
            .Member("sd_se_distance", JsonDistance(rows[2].distance));
        // Written only when the sheet has the figure, so a reader must expect the key to be
        // absent, unlike the distances, which are present but may be null.
        if (run.exact->freeSpins) exact.Member("free_spins_per_round", *run.exact->freeSpins);
        Json doubleUps('[');
        for (const NamedFigures& d : run.exact->doubleUps) {
            doubleUps.Element(Json('{')
                                  .Member("name", Quoted(d.name))
                                  .Member("rtp", d.figures.rtp)
                                  .Member("hit_rate", d.figures.hitRate)
                                  .Member("sd_stakes", d.figures.Sd())
                                  .Close());
        }
        // The double-ups are closed first, then added as the last member of exact, which is closed
        // in turn. The array is written even when it is empty.
        sheet.Member("exact", exact.Member("double_ups", doubleUps.Close()).Close());
    }
    Json buckets('[');
    for (std::size_t b = 0; b < kBuckets; ++b) {
        buckets.Element(Json('{')
                            .Member("bucket", Quoted(kBucketLabels[b]))
                            .Member("rounds", stats.Buckets()[b])
                            .Member("paid_credits", stats.BucketPaid()[b])
                            .Close());
    }
    sheet.Member("distribution", buckets.Close());
    switch (run.game) {
        case Game::Slot: {
            Json wins('{');
            // Every symbol is listed here, including those the text sheet leaves out. The inner
            // keys are the reel counts, so w[0] is stored under "3".
            for (std::size_t row = 0; row < run.tally.symbolWins.size(); ++row) {
                const auto& w = run.tally.symbolWins[row];
                wins.Member(
                    SymbolName(row),
                    Json('{').Member("3", w[0]).Member("4", w[1]).Member("5", w[2]).Close());
            }
            sheet.Member("symbol_wins", wins.Close()).Member("free_spins", run.tally.freeSpins);
            break;
        }
        case Game::Poker: {
            Json kinds('[');
            for (std::int32_t pattern = 100; pattern >= kLowestPattern; --pattern) {
                // expected_share is a fraction here, where the text sheet shows a percentage of
                // the same value.
                kinds.Element(
                    Json('{')
                        .Member("pattern", pattern)
                        .Member("kind", Quoted(HandKindName(pattern)))
                        .Member("multiplier", HandGenerator::GetMoneyWon(pattern))
                        .Member(
                            "hands",
                            run.tally.handKinds[static_cast<std::size_t>(pattern - kLowestPattern)])
                        .Member("expected_share", ExpectedHandShare(pattern))
                        .Close());
            }
            sheet.Member("hand_kinds", kinds.Close());
            break;
        }
        case Game::Lotto: {
            Json draws('[');
            for (std::size_t i = 0; i <= kPrizeDraws; ++i) {
                // False only for the extra last entry, which gets a null draw and multiplier 0.
                // The draw is passed as text without quotes, so it reads as a JSON number or null.
                const bool prize = i < kPrizeDraws;
                draws.Element(
                    Json('{')
                        .Member("draw", prize ? std::to_string(kFirstPrizeDraw +
                                                               static_cast<std::int32_t>(i))
                                              : "null")
                        .Member("multiplier", prize ? LottoGame::Odds[i] : 0)
                        .Member("plays", run.tally.sixthHit[i])
                        .Member("expected_share",
                                odds::SixthHitShare(kFirstPrizeDraw + static_cast<std::int32_t>(i)))
                        .Close());
            }
            Json picks('[');
            if (run.picks) {
                for (const std::int32_t pick : *run.picks)
                    picks.Element(std::to_string(pick));
            }
            // Without fixed picks the value is null rather than an empty array, and the builder
            // above is then dropped unclosed.
            sheet.Member("picks", run.picks ? picks.Close() : "null")
                .Member("sixth_hit", draws.Close());
            break;
        }
    }
    std::string text = sheet.Close();
    text += '\n';
    return text;
}

}  // namespace sim
