#include "table/table_texts.h"

#include "i18n/texts.h"

namespace table_texts {

namespace {

constexpr std::string_view kDot = " \u00b7 ";    // between the parts of one line
constexpr std::string_view kTimes = " \u00d7 ";  // "3 × CHERRY"

std::string Whole(std::int64_t value) {
    return std::to_string(value);
}

}  // namespace

std::string Grouped(std::int64_t value) {
    return i18n::Count(value);
}

std::string WinTitle(std::int64_t win) {
    return "YOU WIN " + Whole(win);
}

std::string NoWin() {
    return "No win";
}

std::string WinningLines(int lines) {
    return Whole(lines) + (lines == 1 ? " WINNING LINE" : " WINNING LINES");
}

std::string FreeSpinsTitle() {
    return "FREE SPINS";
}

std::string SymbolName(std::string_view collectionId) {
    std::string name(collectionId);
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
}

std::string SlotLine(int lineIndex, int symbols, std::string_view symbol, bool wildHelped,
                     bool wildLine, std::int64_t credits) {
    std::string text = "LINE " + Whole(lineIndex + 1);
    text += kDot;
    text += Whole(symbols);
    text += kTimes;
    text += wildLine ? std::string("WILD") : SymbolName(symbol);
    if (wildHelped && !wildLine) text += " + WILD";
    text += kDot;
    text += Whole(credits);
    return text;
}

std::string FreeSpins(int symbols, std::string_view symbol, std::int32_t spins) {
    std::string text = Whole(symbols);
    text += kTimes;
    text += SymbolName(symbol);
    text += kDot;
    text += Whole(spins) + " FREE SPINS";
    return text;
}

std::string HandWin(std::string_view handTitle, std::int32_t multiplier, std::int32_t stake) {
    std::string text(handTitle);
    text += kDot;
    text += Whole(multiplier);
    text += kTimes;
    text += Whole(stake);
    return text;
}

std::string HandLoss() {
    std::string text = NoWin();
    text += kDot;
    text += "three of a kind or better pays";
    return text;
}

std::string LottoWin(int ball) {
    return "all six by ball " + Whole(ball);
}

std::string LottoLoss(int hits, int picks) {
    std::string text = Whole(hits) + " of " + Whole(picks) + " drawn";
    text += kDot;
    text += "try again";
    return text;
}

std::string LottoProgress(int ball, int draws, int hits, int picks) {
    std::string text = "ball " + Whole(ball) + " of " + Whole(draws);
    text += kDot;
    text += Whole(hits) + " of " + Whole(picks) + " drawn";
    return text;
}

std::string LottoPrizesTitle() {
    return "LAST PICK AS BALL:";
}

std::string LottoPrizeBall(int ball) {
    return Whole(ball);
}

std::string LottoPrizeMultiple(std::int32_t multiple) {
    return "x" + Whole(multiple);
}

std::string DoubleRight(bool cardGame) {
    std::string text = cardGame ? "HIGHER" : "RIGHT";
    text += kDot;
    text += "the stake is doubled";
    return text;
}

std::string DoubleWrong(bool cardGame) {
    std::string text = cardGame ? "NOT HIGHER" : "WRONG";
    text += kDot;
    text += "the stake is lost";
    return text;
}

std::string DoubleCollected(int doubles) {
    if (doubles <= 0) return "the stake collected";
    return "doubled " + Whole(doubles) + (doubles == 1 ? " time" : " times") + ", collected";
}

std::string QuickSpin(bool on) {
    return on ? "QUICK ON" : "QUICK OFF";
}

std::string AutoButton(bool running, int spinsLeft) {
    return running ? "STOP\n" + Whole(spinsLeft) : std::string("AUTO");
}

std::string AutoplayStoppedAtWin(int multiple) {
    return "Autoplay stopped: a win of " + Whole(multiple) + "\u00d7 the bet";
}

std::string AutoplayStoppedAtLoss(int multiple) {
    return "Autoplay stopped: a loss of " + Whole(multiple) + "\u00d7 the bet";
}

std::string LevelReached(std::int32_t level) {
    return "YOU REACHED LEVEL " + Whole(level);
}

std::string CreditsAdded(std::int32_t credits) {
    return Grouped(credits) + " credits added";
}

}  // namespace table_texts
