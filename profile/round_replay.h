// What replays a kept round with the game's rules: the state each generator its draws came
// from started at, the seeds of the generators it made, and the player's choices. It travels
// as one line of text in the round's history row (platform::RoundRecord::replay), such as
//   slot1 machine=1 spin=<64 hex digits> seeds=<16 hex digits>,<16 hex digits>
//   gamble1 picks=<dealer state>/<card state>/<slot>,... [left]
//   poker1 hand=<state> shuffle=<state> calls=r/<state>,b/<state>,... [left]
//   lotto1 balls=<state> picks=3,7,12,25,31,44
// The first word names the game and the version of its record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/random.h"

namespace replay {

using State = platform::Random::State;

// A slot spin: the machine, the state of its spin generator, the seeds its refills took.
struct Spin {
    std::int32_t machine = 1;
    State spin{};
    std::vector<std::uint64_t> seeds;
};

// One pick of the card double-up: the engine generator's state before the dealer card and
// before the picked card, and the slot the player picked (1 to 4).
struct Pick {
    State dealer{};
    State card{};
    std::int32_t slot = 0;
};

// A card double-up: its picks in order, and whether the player left before collecting.
struct Gamble {
    std::vector<Pick> picks;
    bool left = false;
};

// A red/black call: the colour called and the engine generator's state before the card.
struct Call {
    bool red = false;
    State card{};
};

// A poker hand: the states of the hand generator and of the shuffle generator before the
// deal, the red/black calls on its win, and whether the player left before collecting.
struct Hand {
    State hand{};
    State shuffle{};
    std::vector<Call> calls;
    bool left = false;
};

// A lotto draw: the state of the draw's generator and the six picks in picking order.
struct Draw {
    State balls{};
    std::vector<std::int32_t> picks;
};

using Record = std::variant<Spin, Gamble, Hand, Draw>;

// The game of the history a record belongs to: "slot", "gamble", "poker" or "lotto".
std::string_view GameOf(const Record& record);

std::string Encode(const Record& record);
// The record a text holds, or nothing when it holds none (damaged, or written by a later
// version). A state of four zero words is refused: no generator ever has it.
std::optional<Record> Decode(std::string_view text);

}  // namespace replay
