// What a screen reader says of the game: one sentence for each outcome a table tells
// ("Spin: won 150, budget 2,100"), and the name of a button for a player who cannot see it.
// Both are built from what the screen shows, in the spoken language.
#pragma once

#include <cstdint>
#include <string>

#include "platform/game_object.h"

class OutcomeDisplay;

namespace reader_texts {

// The outcome `display` shows now, in one sentence, with the budget after it; empty when it
// shows nothing.
std::string OutcomeSentence(const OutcomeDisplay& display, std::int64_t budget);

// What a reader calls `button`: the text it shows (SPIN, a ball's number), else a few words
// from its object's name ("BetUpButton": "Raise the bet"). A button that cannot be pressed
// now says so.
std::string ButtonName(const platform::GameObject& button);

}  // namespace reader_texts
