/*
 * Turns the numbers and ids of a round into finished sentences in the spoken language. Nearly
 * every function follows one path: Tr looks up the pattern, and Fill puts the parts into its
 * numbered places. Amounts of credits go through Grouped, while counts such as lines, balls and
 * spins go through Whole and stay plain digits. No text is kept between calls, so calling again
 * after a change of language gives the new wording.
 */
#include "table/table_texts.h"

#include <array>
#include <utility>

#include "i18n/texts.h"

namespace table_texts {

namespace {

using i18n::Fill;
using i18n::Tr;

// Only for texts joined from separately translated parts, as in HandLoss; elsewhere the dot
// belongs to the translated pattern.
constexpr std::string_view kDot = " \u00b7 ";  // between the parts of one line

std::string Whole(std::int64_t value) {
    return std::to_string(value);
}

}  // namespace

std::string Grouped(std::int64_t value) {
    return i18n::Count(value);
}

std::string WinTitle(std::int64_t win) {
    return Fill(Tr("YOU WIN {0}"), {Grouped(win)});
}

std::string NoWin() {
    return Tr("No win");
}

// Only exactly 1 takes the singular; 0 reads as a plural.
std::string WinningLines(int lines) {
    return Fill(lines == 1 ? Tr("{0} WINNING LINE") : Tr("{0} WINNING LINES"), {Whole(lines)});
}

std::string FreeSpinsTitle() {
    return Tr("FREE SPINS");
}

// The table holds marked English names and the translation happens at the call, so the static
// array does not fix a language. The "symbol" context must be the same in Mark and Tr for a name
// to be found.
std::string SymbolName(std::string_view collectionId) {
    // The reels' symbols by their collection ids, as the line texts name them.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kNames{{
        {"orange", i18n::Mark("symbol", "ORANGE")},
        {"lemon", i18n::Mark("symbol", "LEMON")},
        {"plum", i18n::Mark("symbol", "PLUM")},
        {"banana", i18n::Mark("symbol", "BANANA")},
        {"cherry", i18n::Mark("symbol", "CHERRY")},
        {"grapes", i18n::Mark("symbol", "GRAPES")},
        {"watermelon", i18n::Mark("symbol", "WATERMELON")},
        {"bar", i18n::Mark("symbol", "BAR")},
        {"seven", i18n::Mark("symbol", "SEVEN")},
        {"strawberry", i18n::Mark("symbol", "STRAWBERRY")},
        {"bell", i18n::Mark("symbol", "BELL")},
    }};
    for (const auto& [id, name] : kNames) {
        if (id == collectionId) return Tr("symbol", name);
    }
    // An id missing from the table is still shown, untranslated and in capitals: "kiwi" gives
    // "KIWI". Only a to z are changed, so digits and the bytes of accented letters pass through
    // whole.
    std::string name(collectionId);
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
}

std::string SlotLine(int lineIndex, int symbols, std::string_view symbol, bool wildHelped,
                     bool wildLine, std::int64_t credits) {
    const std::string name = wildLine ? Tr("symbol", "WILD") : SymbolName(symbol);
    const std::string pattern = wildHelped && !wildLine ? Tr("LINE {0} · {1} × {2} + WILD · {3}")
                                                        : Tr("LINE {0} · {1} × {2} · {3}");
    return Fill(pattern, {Whole(lineIndex + 1), Whole(symbols), name, Grouped(credits)});
}

std::string FreeSpins(int symbols, std::string_view symbol, std::int32_t spins) {
    return Fill(Tr("{0} × {1} · {2} FREE SPINS"),
                {Whole(symbols), SymbolName(symbol), Whole(spins)});
}

// The title is inserted as given, so the caller passes it already translated. The line shows the
// two factors, not their product.
std::string HandWin(std::string_view handTitle, std::int32_t multiplier, std::int32_t stake) {
    return Fill(Tr("{0} · {1} × {2}"), {handTitle, Whole(multiplier), Grouped(stake)});
}

std::string HandLoss() {
    std::string text = NoWin();
    text += kDot;
    text += Tr("three of a kind or better pays");
    return text;
}

std::string LottoWin(int ball) {
    return Fill(Tr("all six by ball {0}"), {Whole(ball)});
}

std::string LottoLoss(int hits, int picks) {
    return Fill(Tr("{0} of {1} drawn · try again"), {Whole(hits), Whole(picks)});
}

// The places follow the argument order: 12, 35, 2, 6 gives "ball 12 of 35 · 2 of 6 drawn".
std::string LottoProgress(int ball, int draws, int hits, int picks) {
    return Fill(Tr("ball {0} of {1} · {2} of {3} drawn"),
                {Whole(ball), Whole(draws), Whole(hits), Whole(picks)});
}

std::string LottoPrizesTitle() {
    return Tr("LAST PICK AS BALL:");
}

std::string LottoPrizeBall(int ball) {
    return Whole(ball);
}

std::string LottoPrizeMultiple(std::int32_t multiple) {
    // Appended, not "x" + text: g++ 12 warns falsely of an overlapping copy there.
    std::string text = "x";
    text += Grouped(multiple);
    return text;
}

std::string DoubleRight(bool cardGame) {
    return cardGame ? Tr("HIGHER · the stake is doubled") : Tr("RIGHT · the stake is doubled");
}

std::string DoubleWrong(bool cardGame) {
    return cardGame ? Tr("NOT HIGHER · the stake is lost") : Tr("WRONG · the stake is lost");
}

// Zero or less means the stake was taken without a double, and no number is shown; 1 takes the
// singular, and 3 gives "doubled 3 times, collected".
std::string DoubleCollected(int doubles) {
    if (doubles <= 0) return Tr("the stake collected");
    return Fill(
        doubles == 1 ? Tr("doubled {0} time, collected") : Tr("doubled {0} times, collected"),
        {Whole(doubles)});
}

std::string QuickSpin(bool on) {
    return on ? Tr("QUICK ON") : Tr("QUICK OFF");
}

// The line break puts the count under STOP on the same label; spinsLeft is ignored while autoplay
// is off.
std::string AutoButton(bool running, int spinsLeft) {
    return running ? Tr("STOP") + "\n" + Whole(spinsLeft) : Tr("AUTO");
}

std::string AutoplayStoppedAtWin(int multiple) {
    return Fill(Tr("Autoplay stopped: a win of {0}× the bet"), {Whole(multiple)});
}

std::string AutoplayStoppedAtLoss(int multiple) {
    return Fill(Tr("Autoplay stopped: a loss of {0}× the bet"), {Whole(multiple)});
}

std::string LevelReached(std::int32_t level) {
    return Fill(Tr("YOU REACHED LEVEL {0}"), {Whole(level)});
}

std::string CreditsAdded(std::int32_t credits) {
    return Fill(Tr("{0} credits added"), {Grouped(credits)});
}

std::string StoreTitle() {
    return Tr("STORE");
}

std::string Collect() {
    return Tr("COLLECT");
}

std::string Ok() {
    return Tr("OK");
}

std::string Sound() {
    return Tr("SOUND");
}

}  // namespace table_texts
