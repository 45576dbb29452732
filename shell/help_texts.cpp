/*
 * Builds the help pages, taking the quoted returns from the odds code. Those percentages follow a
 * change in the rules, but the payouts and steps written out in the prose must be edited by hand.
 * HelpPageAt has the bodies made on its first call, pairs them with the titles by index, and hands
 * out the same pages from then on.
 */
#include "shell/help_texts.h"

#include <array>
#include <cstdio>
#include <string>

#include "odds/card_odds.h"
#include "odds/lotto_odds.h"
#include "odds/slot_odds.h"
#include "profile/user.h"

namespace shell {
namespace {

// The slot table is the menu's first game, so it plays machine 1.
constexpr std::int32_t kSlotMachine = 1;

// A return as the pages round it: "143.01 %".
std::string Percent(double rtp) {
    // rtp is a fraction of the stake, so 1.4301 becomes "143.01 %"; the doubled percent sign
    // prints one. snprintf cuts the text to fit the buffer instead of running past it.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", rtp * 100.0);
    return text;
}

std::string Theoretical(double rtp, const char* rounds) {
    // Ends without a full stop so that the caller can add a condition, such as ", without
    // gambling.", or just the stop.
    return "Theoretical return: " + Percent(rtp) + " of the stake over many " + rounds;
}

// What a red/black call gives back, in one sentence when both colours give the same.
std::string RedBlackReturn() {
    const std::string red = Percent(odds::RedBlackCall(true).rtp);
    const std::string black = Percent(odds::RedBlackCall(false).rtp);
    // Compares the rounded texts, not the numbers: 0.98001 and 0.98004 both read "98.00 %", and
    // the longer sentence would then show the same figure twice.
    if (red == black) return "Each call returns " + red + " of its stake on average.";
    return "A red call returns " + red + " of its stake on average, a black one " + black + ".";
}

// The returns come from the rules themselves, worked out when the pages are first asked for.
std::array<std::string, kHelpPageCount> Bodies() {
    // The order must match kTitles: welcome, slot, poker, lotto. An entry too few still compiles
    // and leaves the last page empty. Neighbouring literals join before any + is applied, so each
    // + has a std::string on one side. The slot figure is worked out for the first bet level only.
    return {
        "You play for virtual credits only; nothing here costs or pays real money.\n"
        "Tap a game's card to open it; the arrows bring up the other games.\n"
        "Your credits, bet and level are saved after every round and shared by all games.\n"
        "The speaker button switches all sound and music on or off.\n"
        "The home button at the top left of a game brings you back here, as does Escape.\n"
        "HISTORY lists your last rounds and sums up this session.",

        "Choose your bet with + and -, then press SPIN (or the Space key).\n"
        "Press SPIN again while the reels turn to stop them at once on the same result.\n"
        "Hold SPIN for half a second to keep spinning until you let go, or let AUTO\n"
        "play up to 100 spins, stopping at the limits you choose. QUICK lands the reels faster.\n"
        "20 lines pay from the leftmost reel: 3, 4 or 5 equal symbols in a row.\n"
        "The bell is wild from the second reel on. Three sevens pay ten times the bet.\n"
        "After a win, GAMBLE lets you pick a card higher than the dealer's to double it;\n"
        "a tie or a lower card loses the stake. Collect whenever you like.\n"
        "A pick returns " +
            Percent(odds::CardDoubleUpPick().rtp) + " of its stake on average.\n" +
            Theoretical(odds::SlotReturn(kSlotMachine, User::BetLevels.front()), "spins") +
            ", without gambling.",

        "Choose your bet with + and -, then press DEAL (or Space): five cards turn over.\n"
        "Three of a kind or better wins: the winning cards light up and the bet is multiplied,\n"
        "Straight Flush 300x, Full House 150x, Flush 9x, Straight 5x, Four of a Kind 4x,\n"
        "Three of a Kind 3x. Any other hand loses the bet.\n"
        "A win opens RED OR BLACK with the win as the stake: call the next card's colour.\n"
        "A right call doubles the stake and you may call again; a wrong one loses it.\n"
        "COLLECT adds the stake to your budget. Leaving with a stake in play asks first.\n" +
            RedBlackReturn() + "\n" + Theoretical(odds::PokerExact().rtp, "deals") +
            ", before red or black.",

        "Tap 6 of the 48 balls to pick them; tap one again to let it go.\n"
        "A seventh pick replaces your oldest. Choose the bet with + and -.\n"
        "PLAY (or Space) takes the bet; 35 balls are drawn, one every two seconds.\n"
        "SKIP lands the rest at once; a drawn pick lights its slot on the right.\n"
        "You win when all six are drawn: the sooner the last one, the more.\n"
        "Last pick as ball 6 pays x10000, 7: x7500, 8: x5000, 9: x2500, 10: x1000,\n"
        "11: x500, 12: x300, 13: x200, 14: x150, 15: x100, 16 to 20: x90 down to x50,\n"
        "21: x40, 22: x30, 23: x25, 24: x20, 25: x15, 26: x10, 27 to 35: x9 down to x1.\n"
        "Then NEW GAME starts afresh and REPLAY plays your six numbers again.\n" +
            Theoretical(odds::LottoExact().rtp, "draws") + ".",
    };
}

// Paired with the bodies by position, so a page that is added or moved must change in both places.
constexpr std::array<std::string_view, kHelpPageCount> kTitles{"Welcome to the Casino",
                                                               "Fruit Slot", "Poker", "Lotto"};

}  // namespace

const HelpPage& HelpPageAt(int index) {
    // Has to stand before `pages`, whose initialiser reads it. Being static, it also keeps the
    // texts alive for as long as a page may refer to them.
    static const std::array<std::string, kHelpPageCount> bodies = Bodies();
    static const std::array<HelpPage, kHelpPageCount> pages = [] {
        std::array<HelpPage, kHelpPageCount> built{};
        for (std::size_t i = 0; i < built.size(); ++i)
            built[i] = {kTitles[i], bodies[i]};
        return built;
    }();
    // at() throws std::out_of_range for a bad index. A negative one is caught too, since -1 turns
    // into a huge unsigned value. The returned reference stays good until the program ends.
    return pages.at(static_cast<std::size_t>(index));
}

}  // namespace shell
