#include "odds/slot_odds.h"

#include <array>
#include <bit>
#include <stdexcept>
#include <string>

#include "model/line_scorer.h"

namespace odds {
namespace {

using DataModel::LineScorer;
using DataModel::SlotGameState;

constexpr int kColumns = LineScorer::kColumns;
constexpr int kRows = LineScorer::kRows;
constexpr int kLines = LineScorer::kLines;

using Symbols = std::uint64_t;  // a set of the machine's drawable symbols, bit i for symbol i
using Cells = std::uint16_t;    // a set of cells, bit column * 3 + row

// A line led by symbol x (in column 0) pays pay(x, n) for a run of n cells from reel 0, n >= 3.
// Its pay is the sum over n = 3 .. run of step(x, n) = pay(x, n) - pay(x, n - 1) (pay(x, 2) = 0),
// and the run reaches n cells exactly when the first n cells all hold symbols the line runs
// over: the line's pay is a sum of such events, and so is its product with another line's.
// Every cell is drawn on its own except those of a forced entry, which hold one drawn symbol:
// an event's chance is a product over the cells drawn on their own, times the chance that the
// forced symbol is in every set the event asks of a forced cell.
struct Machine {
    int count = 0;
    std::vector<double> chance;                // of each symbol in a draw
    std::vector<Symbols> runs;                 // what a line led by each symbol runs over
    std::vector<std::array<double, 3>> steps;  // step(x, 3), (x, 4), (x, 5), in bets
    std::vector<double> setChance;             // of every set, when there are few symbols
    Symbols all = 0;
    Symbols freeSpin = 0;
    std::array<std::array<int, kColumns>, kLines> rows{};  // the row each line takes per column

    double Chance(Symbols set) const {
        if (!setChance.empty()) return setChance[static_cast<std::size_t>(set)];
        double sum = 0.0;
        for (; set != 0; set &= set - 1)
            sum += chance[static_cast<std::size_t>(std::countr_zero(set))];
        return sum;
    }
};

Machine Build(const std::vector<DataModel::Cell>& symbols, std::int32_t bet) {
    if (bet <= 0) throw std::invalid_argument("slot odds: the bet must be positive");
    // Only symbols of positive weight are ever drawn (and so forced); the rest never show.
    std::vector<const DataModel::Cell*> drawn;
    double total = 0.0;
    for (const DataModel::Cell& cell : symbols) {
        if (cell.Probability > 0) {
            drawn.push_back(&cell);
            total += static_cast<double>(cell.Probability);
        }
    }
    if (drawn.empty()) throw std::invalid_argument("slot odds: no symbol can be drawn");
    if (drawn.size() > 64) throw std::invalid_argument("slot odds: more than 64 symbols");
    Machine m;
    m.count = static_cast<int>(drawn.size());
    Symbols wild = 0;
    for (int i = 0; i < m.count; ++i) {
        const auto& name = drawn[static_cast<std::size_t>(i)]->CollectionID;
        m.chance.push_back(static_cast<double>(drawn[static_cast<std::size_t>(i)]->Probability) /
                           total);
        wild |= name == LineScorer::kWild ? Symbols{1} << i : 0;
        m.freeSpin |= name == LineScorer::kFreeSpin ? Symbols{1} << i : 0;
        m.all |= Symbols{1} << i;
    }
    for (int i = 0; i < m.count; ++i) {
        // Symbols compare by name; the wild stands in for any (a wild lead runs over wilds).
        Symbols same = 0;
        for (int j = 0; j < m.count; ++j) {
            const bool equal = drawn[static_cast<std::size_t>(j)]->CollectionID ==
                               drawn[static_cast<std::size_t>(i)]->CollectionID;
            same |= equal ? Symbols{1} << j : 0;
        }
        m.runs.push_back(same | wild);
        const double multiFactor = drawn[static_cast<std::size_t>(i)]->MultiFactor;
        std::array<double, 3> step{};
        double before = 0.0;
        for (int n = 3; n <= 5; ++n) {
            const double pay = LineScorer::LinePay(multiFactor, bet, n) / static_cast<double>(bet);
            step[static_cast<std::size_t>(n - 3)] = pay - before;
            before = pay;
        }
        m.steps.push_back(step);
    }
    if (m.count <= 16) {
        m.setChance.assign(std::size_t{1} << m.count, 0.0);
        for (std::size_t set = 1; set < m.setChance.size(); ++set)
            m.setChance[set] = m.setChance[set & (set - 1)] +
                               m.chance[static_cast<std::size_t>(std::countr_zero(set))];
    }
    for (int s = 0; s < kLines; ++s) {
        const auto& entry = LineScorer::pattern[static_cast<std::size_t>(s)];
        for (int c = 0; c < kColumns; ++c)
            m.rows[static_cast<std::size_t>(s)][static_cast<std::size_t>(c)] =
                entry[static_cast<std::size_t>(c)].first;
    }
    return m;
}

// The chance of an event over a spin whose forced entry holds `forced`, built cell by cell.
class Event {
public:
    Event(const Machine& m, Cells forced) : m_(m), forced_(forced) {}

    // The cell must hold one of `set`.
    void Need(int cell, Symbols set) {
        if ((forced_ >> cell) & 1) {
            forcedSet_ &= set;
            forcedAsked_ = true;
        } else {
            free_ *= m_.Chance(set);
        }
    }
    // Column c as lines s (row rs, set ss) and t (row rt, set st) ask of it; one cell when
    // both lines cross it.
    void Column(int c, bool s, int rs, Symbols ss, bool t, int rt, Symbols st) {
        if (s && t && rs == rt) {
            Need(c * kRows + rs, ss & st);
            return;
        }
        if (s) Need(c * kRows + rs, ss);
        if (t) Need(c * kRows + rt, st);
    }
    double Chance() const { return forcedAsked_ ? free_ * m_.Chance(forcedSet_) : free_; }
    bool Impossible() const { return free_ == 0.0 || (forcedAsked_ && forcedSet_ == 0); }

private:
    const Machine& m_;
    Cells forced_;
    double free_ = 1.0;
    Symbols forcedSet_ = ~Symbols{0};
    bool forcedAsked_ = false;
};

Symbols One(int symbol) {
    return Symbols{1} << symbol;
}

// E[what the 20 lines pay], in bets.
double MeanPay(const Machine& m, Cells forced) {
    double mean = 0.0;
    for (const auto& rows : m.rows) {
        for (int x = 0; x < m.count; ++x) {
            Event event(m, forced);
            for (int c = 0; c < kColumns && !event.Impossible(); ++c) {
                event.Need(c * kRows + rows[static_cast<std::size_t>(c)],
                           c == 0 ? One(x) : m.runs[static_cast<std::size_t>(x)]);
                if (c >= 2)
                    mean += m.steps[static_cast<std::size_t>(x)][static_cast<std::size_t>(c - 2)] *
                            event.Chance();
            }
        }
    }
    return mean;
}

// E[(what the 20 lines pay)^2], in bets squared: every ordered pair of lines, every pair of
// leading symbols, every pair of runs (3, 4, 5 cells each).
double SecondMoment(const Machine& m, Cells forced) {
    double sum = 0.0;
    for (int s = 0; s < kLines; ++s) {
        const auto& rs = m.rows[static_cast<std::size_t>(s)];
        for (int t = s; t < kLines; ++t) {
            const auto& rt = m.rows[static_cast<std::size_t>(t)];
            double pair = 0.0;
            for (int x = 0; x < m.count; ++x) {
                const Symbols runX = m.runs[static_cast<std::size_t>(x)];
                const auto& stepX = m.steps[static_cast<std::size_t>(x)];
                for (int y = 0; y < m.count; ++y) {
                    const Symbols runY = m.runs[static_cast<std::size_t>(y)];
                    const auto& stepY = m.steps[static_cast<std::size_t>(y)];
                    // Both lines run over columns 0 to 2 ...
                    Event both(m, forced);
                    both.Column(0, true, rs[0], One(x), true, rt[0], One(y));
                    for (int c = 1; c < 3 && !both.Impossible(); ++c)
                        both.Column(c, true, rs[static_cast<std::size_t>(c)], runX, true,
                                    rt[static_cast<std::size_t>(c)], runY);
                    if (both.Impossible()) continue;
                    // ... then on to 4 or 5 cells each: column 3 asked by s, t or both, and
                    // column 4 likewise, where the same line asked of column 3.
                    const auto column = [&](Event e, int c, bool byS, bool byT) {
                        e.Column(c, byS, rs[static_cast<std::size_t>(c)], runX, byT,
                                 rt[static_cast<std::size_t>(c)], runY);
                        return e;
                    };
                    const Event s4 = column(both, 3, true, false);
                    const Event t4 = column(both, 3, false, true);
                    const Event st4 = column(both, 3, true, true);
                    // chance[k - 3][l - 3]: line s runs k cells or more, line t l or more.
                    const double chance[3][3] = {
                        {both.Chance(), t4.Chance(), column(t4, 4, false, true).Chance()},
                        {s4.Chance(), st4.Chance(), column(st4, 4, false, true).Chance()},
                        {column(s4, 4, true, false).Chance(), column(st4, 4, true, false).Chance(),
                         column(st4, 4, true, true).Chance()}};
                    for (std::size_t k = 0; k < 3; ++k) {
                        for (std::size_t l = 0; l < 3; ++l)
                            pair += stepX[k] * stepY[l] * chance[k][l];
                    }
                }
            }
            sum += s == t ? pair : 2.0 * pair;
        }
    }
    return sum;
}

// The chance that a plain spin (no forced entry) pays anything. A line pays when its first
// three cells run (every symbol's three-cell line pays), which depends on reels 0 to 2 only:
// every draw of reels 0 and 1 is visited, and for each the chance that no cell of reel 2 lets
// one of the lines still running go on.
double PlainHitChance(const Machine& m) {
    const int n = m.count;
    double misses = 0.0;
    std::array<int, kRows> first{}, second{};
    const auto chanceOf = [&](const std::array<int, kRows>& column) {
        double p = 1.0;
        for (const int symbol : column)
            p *= m.chance[static_cast<std::size_t>(symbol)];
        return p;
    };
    const auto next = [n](std::array<int, kRows>& column) {  // the next draw of a column
        for (int& symbol : column) {
            if (++symbol < n) return true;
            symbol = 0;
        }
        return false;
    };
    do {
        const double p0 = chanceOf(first);
        second = {};
        do {
            Symbols goOn[kRows] = {0, 0, 0};  // per row of reel 2: what lets a line go on
            for (const auto& rows : m.rows) {
                const Symbols run =
                    m.runs[static_cast<std::size_t>(first[static_cast<std::size_t>(rows[0])])];
                if ((run >> second[static_cast<std::size_t>(rows[1])]) & 1) goOn[rows[2]] |= run;
            }
            double none = 1.0;
            for (const Symbols set : goOn)
                none *= 1.0 - (set == 0 ? 0.0 : m.Chance(set));
            misses += p0 * chanceOf(second) * none;
        } while (next(second));
    } while (next(first));
    return 1.0 - misses;
}

// E[free spins awarded] when the cells of `forced` hold one drawn symbol and the rest are
// drawn on their own.
double MeanFreeSpins(const Machine& m, Cells forced) {
    const int forcedCells = std::popcount(forced);
    const int freeCells = LineScorer::kCells - forcedCells;
    const double q = m.Chance(m.freeSpin);
    // The free-spin symbols among the cells drawn on their own: binomial.
    std::vector<double> among(static_cast<std::size_t>(freeCells) + 1, 0.0);
    among[0] = 1.0;
    for (int cell = 0; cell < freeCells; ++cell) {
        for (std::size_t k = static_cast<std::size_t>(cell) + 1; k > 0; --k)
            among[k] = among[k] * (1.0 - q) + among[k - 1] * q;
        among[0] *= 1.0 - q;
    }
    double mean = 0.0;
    for (std::size_t k = 0; k < among.size(); ++k) {
        const int count = static_cast<int>(k);
        mean += among[k] *
                ((1.0 - (forcedCells > 0 ? q : 0.0)) * LineScorer::FreeSpinAward(count) +
                 (forcedCells > 0 ? q : 0.0) * LineScorer::FreeSpinAward(count + forcedCells));
    }
    return mean;
}

Cells EntryCells(std::size_t entry) {
    Cells cells = 0;
    for (const auto& [row, column] : LineScorer::pattern[entry])
        cells |= static_cast<Cells>(1u << (column * kRows + row));
    return cells;
}

std::vector<DataModel::Cell> MachineSymbols(std::int32_t slotId) {
    std::vector<DataModel::Cell> symbols;
    for (const DataModel::Cell& cell : DataModel::CellDatabase::cellList) {
        if (cell.SlotId == slotId) symbols.push_back(cell);
    }
    if (symbols.empty())
        throw std::out_of_range("slot odds: machine " + std::to_string(slotId) + " has no symbols");
    return symbols;
}

// Averages `figure` over the kinds of spin: plain, or each payline entry forced.
template <typename Figure>
double OverSpins(double forcedLineChance, Figure&& figure) {
    double sum = (1.0 - forcedLineChance) * figure(Cells{0});
    if (forcedLineChance <= 0.0) return sum;
    const auto chances = SlotGameState::ForcedEntryChances();
    for (std::size_t entry = 0; entry < chances.size(); ++entry) {
        if (chances[entry] > 0.0)
            sum += forcedLineChance * chances[entry] * figure(EntryCells(entry));
    }
    return sum;
}

}  // namespace

SlotFigures SlotExact(const std::vector<DataModel::Cell>& symbols, std::int32_t bet,
                      double forcedLineChance) {
    const Machine m = Build(symbols, bet);
    for (const auto& step : m.steps) {
        if (step[0] <= 0.0) {
            throw std::domain_error(
                "slot odds: a three-cell line that pays nothing at this bet; the hit rate "
                "assumes every winning line pays");
        }
    }
    SlotFigures f;
    f.rtp = OverSpins(forcedLineChance, [&](Cells forced) { return MeanPay(m, forced); });
    const double second =
        OverSpins(forcedLineChance, [&](Cells forced) { return SecondMoment(m, forced); });
    f.variance = second - f.rtp * f.rtp;
    // A forced entry always wins: its first three cells hold one symbol.
    f.hitRate = (1.0 - forcedLineChance) * PlainHitChance(m) + forcedLineChance;
    f.freeSpins =
        OverSpins(forcedLineChance, [&](Cells forced) { return MeanFreeSpins(m, forced); });
    return f;
}

SlotFigures SlotExact(std::int32_t slotId, std::int32_t bet) {
    return SlotExact(MachineSymbols(slotId), bet);
}

double SlotReturn(std::int32_t slotId, std::int32_t bet) {
    const Machine m = Build(MachineSymbols(slotId), bet);
    return OverSpins(SlotGameState::kForcedLineChance,
                     [&](Cells forced) { return MeanPay(m, forced); });
}

}  // namespace odds
