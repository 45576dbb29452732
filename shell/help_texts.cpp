#include "shell/help_texts.h"

#include <array>

namespace shell {
namespace {

constexpr std::array<HelpPage, kHelpPageCount> kPages{{
    {"Welcome to the Casino",
     "You play for virtual credits only; nothing here costs or pays real money.\n"
     "Tap a game's card to open it; the arrows, when shown, bring up the others.\n"
     "Your credits, bet and level are saved after every round and shared by all games.\n"
     "The speaker button switches all sound and music on or off.\n"
     "The home button at the top left of a game brings you back here, as does Escape.\n"
     "HISTORY lists your last rounds and sums up this session."},
    {"Fruit Slot",
     "Choose your bet with + and -, then press SPIN (or the Space key).\n"
     "Press SPIN again while the reels turn to stop them at once on the same result.\n"
     "Hold SPIN for half a second to keep spinning until you let go, or let AUTO\n"
     "play up to 100 spins, stopping at the limits you choose.\n"
     "20 lines pay from the leftmost reel: 3, 4 or 5 equal symbols in a row.\n"
     "The bell is wild from the second reel on. Three sevens pay ten times the bet.\n"
     "After a win, GAMBLE lets you pick a card higher than the dealer's to double it;\n"
     "a tie or a lower card loses the stake. Collect whenever you like."},
    {"Poker",
     "Choose your bet, then DEAL: five cards are turned over.\n"
     "Three of a kind or better pays the bet times the hand's multiplier.\n"
     "After a win you may call the colour of the next card, red or black,\n"
     "to double the win as often as you dare, or collect it."},
    {"Lotto",
     "Pick 6 of the 48 balls, then start the draw.\n"
     "35 balls are drawn one after another.\n"
     "When all six of your picks are drawn you win,\n"
     "and the earlier the last of them comes, the bigger the prize."},
}};

}  // namespace

const HelpPage& HelpPageAt(int index) {
    return kPages.at(static_cast<std::size_t>(index));
}

}  // namespace shell
