// The words the tables, their double-ups and their popups show a player about a round and
// what came of it, each built here from its parts (an amount, a line number, a symbol's name)
// so that every text a player reads of an outcome has one place. Each is in the language
// spoken when it is called: a label that is to follow a change of language says it through
// platform::Text::Say.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace table_texts {

// An amount with its thousands grouped the spoken language's way: "12,500", "12.500".
std::string Grouped(std::int64_t value);

// The banner's title of a win: "YOU WIN 1500".
std::string WinTitle(std::int64_t win);
// A round that paid nothing.
std::string NoWin();

// One winning slot line as a player counts the lines (from 1, as the badges beside the reels
// number them): "LINE 4 · 3 × CHERRY · 150"; "+ WILD" after the symbol when the wild stood in
// for it, and "WILD" for a line of wilds.
std::string SlotLine(int lineIndex, int symbols, std::string_view symbol, bool wildHelped,
                     bool wildLine, std::int64_t credits);
// Free spins won by the free-spin symbol: "3 × STRAWBERRY · 10 FREE SPINS".
std::string FreeSpins(int symbols, std::string_view symbol, std::int32_t spins);
// While a spin's winning lines show together: "8 WINNING LINES".
std::string WinningLines(int lines);
// The banner's title of a spin whose only win is free spins.
std::string FreeSpinsTitle();
// A symbol's name as the reels' texts show it: "CHERRY".
std::string SymbolName(std::string_view collectionId);

// A poker hand that paid: "STRAIGHT · 5 × 50".
std::string HandWin(std::string_view handTitle, std::int32_t multiplier, std::int32_t stake);
std::string HandLoss();

// A lotto draw: "all six by ball 22"; "4 of 6 drawn · try again"; while it runs,
// "ball 12 of 35 · 2 of 6 drawn".
std::string LottoWin(int ball);
std::string LottoLoss(int hits, int picks);
std::string LottoProgress(int ball, int draws, int hits, int picks);
// The lotto's prizes while the player picks: the title over the ball that brings the last
// pick ("6") and what it pays ("x10000").
std::string LottoPrizesTitle();
std::string LottoPrizeBall(int ball);
std::string LottoPrizeMultiple(std::int32_t multiple);

// A double-up's call: a right one ("HIGHER · the stake is doubled", "RIGHT · ..."), a wrong one.
std::string DoubleRight(bool cardGame);
std::string DoubleWrong(bool cardGame);
// What a table shows of a double-up whose stake was collected.
std::string DoubleCollected(int doubles);

// The slot's quick-spin switch.
std::string QuickSpin(bool on);
// The AUTO button: "AUTO", or while autoplay runs "STOP" over the spins left.
std::string AutoButton(bool running, int spinsLeft);
// Why autoplay stopped itself: "Autoplay stopped: a win of 50× the bet".
std::string AutoplayStoppedAtWin(int multiple);
std::string AutoplayStoppedAtLoss(int multiple);

// The level-up popup: "YOU REACHED LEVEL 5".
std::string LevelReached(std::int32_t level);
// A store purchase: "12,500 credits added", under the popup's title.
std::string CreditsAdded(std::int32_t credits);
std::string StoreTitle();
std::string Collect();
std::string Ok();
std::string Sound();

}  // namespace table_texts
