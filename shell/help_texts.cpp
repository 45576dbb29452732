/*
 * Builds the title and text of a help page in the current language whenever one is asked for. The
 * rules and pay figures are fixed sentences, while the percentages are calculated by the odds code
 * and put into placeholders. HelpPageAt joins a title from kTitles with the text from Body, and
 * both go by the same page index. The calculated returns are the only thing kept between calls;
 * the strings are made anew each time.
 */
#include "shell/help_texts.h"

#include <array>
#include <string>

#include "i18n/texts.h"
#include "odds/card_odds.h"
#include "odds/lotto_odds.h"
#include "odds/slot_odds.h"
#include "profile/user.h"

namespace shell {
namespace {

// The slot table is the menu's first game, so it plays machine 1.
constexpr std::int32_t kSlotMachine = 1;

// A return as the pages round it: "143.01 %" (in German "143,01 %").
std::string Percent(double rtp) {
    return i18n::Decimal(rtp * 100.0, 2) + " %";
}

// The returns come from the rules themselves, worked out once, when the pages are first asked
// for.
struct Returns {
    // Each is a fraction of the stake: 1.0 gives the whole stake back. The initialiser in
    // GameReturns fills them by position, so a change of order here must be made there too.
    double pick, slot, red, black, poker, lotto;
};

const Returns& GameReturns() {
    // A local static is initialised on the first call only, and the language guarantees that this
    // happens once even with several threads. The slot's figure is worked out for the first bet
    // level, so it stands for that bet on machine 1.
    static const Returns returns{
        odds::CardDoubleUpPick().rtp, odds::SlotReturn(kSlotMachine, User::BetLevels.front()),
        odds::RedBlackCall(true).rtp, odds::RedBlackCall(false).rtp,
        odds::PokerExact().rtp,       odds::LottoExact().rtp};
    return returns;
}

// What a red/black call gives back, in one sentence when both colours give the same.
std::string RedBlackReturn(const Returns& r) {
    const std::string red = Percent(r.red);
    const std::string black = Percent(r.black);
    // Compares the rounded texts, not the numbers. Returns of 0.98001 and 0.98004 both read as 98
    // % to two decimals and give one sentence; comparing the doubles would print two colours with
    // the same figure.
    if (red == black)
        return i18n::Fill(i18n::Tr("Each call returns {0} of its stake on average."), {red});
    return i18n::Fill(i18n::Tr("A red call returns {0} of its stake on average, a black one {1}."),
                      {red, black});
}

// The page's text for an index that HelpPageAt has already checked. The default case serves the
// last page, so a new page needs its own case before it, or it would show the lotto text.
std::string Body(int index) {
    // Fetched before the switch, so the first page opened pays for working out all returns, even
    // the menu page, which shows none.
    const Returns& r = GameReturns();
    using i18n::Fill;
    using i18n::Tr;
    switch (index) {
        case 0:
            return Tr(
                "You play for virtual credits only; nothing here costs or pays real money.\n"
                "Tap a game's card to open it; the arrows bring up the other games.\n"
                "Your credits, bet and level are saved after every round and shared by all "
                "games.\n"
                "The speaker button switches all sound and music on or off.\n"
                "The home button at the top left of a game brings you back here, as does "
                "Escape.\n"
                "HISTORY lists your last rounds and sums up this session.");
        case 1:
            // Neighbouring literals are joined into one string, so only the \n marks break a line
            // on the page, not the line ends in the source. The pays named here are plain text: a
            // change to the slot's rules must be repeated in these sentences, while the two
            // percentages follow by themselves.
            return Tr("Choose your bet with + and -, then press SPIN (or the Space key).\n"
                      "Press SPIN again while the reels turn to stop them at once on the same "
                      "result.\n"
                      "Hold SPIN for half a second to keep spinning until you let go, or let "
                      "AUTO\n"
                      "play up to 100 spins, stopping at the limits you choose. QUICK lands the "
                      "reels faster.\n"
                      "20 lines pay from the leftmost reel: 3, 4 or 5 equal symbols in a row.\n"
                      "The bell is wild from the second reel on. Three sevens pay ten times the "
                      "bet.\n"
                      "After a win, GAMBLE lets you pick a card higher than the dealer's to "
                      "double it;\n"
                      "a tie or a lower card loses the stake. Collect whenever you like.") +
                   "\n" +
                   Fill(Tr("A pick returns {0} of its stake on average.\n"
                           "Theoretical return: {1} of the stake over many spins, without "
                           "gambling."),
                        {Percent(r.pick), Percent(r.slot)});
        case 2:
            // The multipliers are written out by hand and have to agree with the poker rules.
            // RedBlackReturn supplies a whole sentence of its own, because its wording depends on
            // whether the colours give the same.
            return Tr("Choose your bet with + and -, then press DEAL (or Space): five cards "
                      "turn over.\n"
                      "Three of a kind or better wins: the winning cards light up and the bet "
                      "is multiplied,\n"
                      "Straight Flush 300x, Full House 150x, Flush 9x, Straight 5x, Four of a "
                      "Kind 4x,\n"
                      "Three of a Kind 3x. Any other hand loses the bet.\n"
                      "A win opens RED OR BLACK with the win as the stake: call the next card's "
                      "colour.\n"
                      "A right call doubles the stake and you may call again; a wrong one loses "
                      "it.\n"
                      "COLLECT adds the stake to your budget. Leaving with a stake in play asks "
                      "first.") +
                   "\n" + RedBlackReturn(r) + "\n" +
                   Fill(Tr("Theoretical return: {0} of the stake over many deals, before red "
                           "or black."),
                        {Percent(r.poker)});
        default:
            // The ranges stand for even steps: balls 16 to 20 pay 90, 80, 70, 60 and 50, and balls
            // 27 to 35 pay 36 minus the ball number, so 27 gives 9 and 35 gives 1.
            return Tr("Tap 6 of the 48 balls to pick them; tap one again to let it go.\n"
                      "A seventh pick replaces your oldest. Choose the bet with + and -.\n"
                      "PLAY (or Space) takes the bet; 35 balls are drawn, one every two "
                      "seconds.\n"
                      "SKIP lands the rest at once; a drawn pick lights its slot on the "
                      "right.\n"
                      "You win when all six are drawn: the sooner the last one, the more.\n"
                      "Last pick as ball 6 pays x10000, 7: x7500, 8: x5000, 9: x2500, 10: "
                      "x1000,\n"
                      "11: x500, 12: x300, 13: x200, 14: x150, 15: x100, 16 to 20: x90 down to "
                      "x50,\n"
                      "21: x40, 22: x30, 23: x25, 24: x20, 25: x15, 26: x10, 27 to 35: x9 down "
                      "to x1.\n"
                      "Then NEW GAME starts afresh and REPLAY plays your six numbers again.") +
                   "\n" +
                   Fill(Tr("Theoretical return: {0} of the stake over many draws."),
                        {Percent(r.lotto)});
    }
}

// In the same order as the cases in Body. The titles are only marked here and translated when a
// page is requested, so they follow a change of language. An entry left out would compile and give
// an empty title, since the array fills missing elements with empty views.
constexpr std::array<std::string_view, kHelpPageCount> kTitles{
    i18n::Mark("Welcome to the Casino"), i18n::Mark("Fruit Slot"), i18n::Mark("Poker"),
    i18n::Mark("Lotto")};

}  // namespace

HelpPage HelpPageAt(int index) {
    // Braces evaluate from left to right, so at() checks the index before Body runs. A negative
    // index turns into a huge unsigned one and throws std::out_of_range just as 4 does.
    return {i18n::Tr(kTitles.at(static_cast<std::size_t>(index))), Body(index)};
}

}  // namespace shell
