/*
 * Gathers the exact figures of one game into a sheet by asking the odds functions, with no rounds
 * played. Only the slot's figures are asked for at a given bet, and only the slot fills freeSpins;
 * the lotto leaves doubleUps empty.
 */
#include "tools/sim/exact.h"

#include "odds/card_odds.h"
#include "odds/lotto_odds.h"
#include "odds/slot_odds.h"

namespace sim {
namespace {

constexpr std::int32_t kSlotId = 1;  // a fresh profile's CurrentSlotId, the machine workers spin

}  // namespace

ExactSheet ExactFigures(Game game, std::int32_t bet) {
    ExactSheet sheet;
    switch (game) {
        case Game::Slot: {
            const odds::SlotFigures slot = odds::SlotExact(kSlotId, bet);
            // round keeps only what odds::Figures holds, so the free spins are copied separately
            // on the next line.
            sheet.round = slot;
            sheet.freeSpins = slot.freeSpins;
            sheet.doubleUps.push_back({"card double-up pick", odds::CardDoubleUpPick()});
            break;
        }
        case Game::Poker:
            sheet.round = odds::PokerExact();
            sheet.doubleUps.push_back({"red/black red call", odds::RedBlackCall(true)});
            sheet.doubleUps.push_back({"red/black black call", odds::RedBlackCall(false)});
            break;
        case Game::Lotto:
            sheet.round = odds::LottoExact();
            break;
    }
    return sheet;
}

}  // namespace sim
