/*
 * Reads the number a label shows and starts a roll from it to a new value. The label's
 * AmmountFrameUpdate does the counting; without one, the new value is written at once.
 */
#include "table/counter_roll.h"

#include <charconv>
#include <string>

#include "table/ammount_frame_update.h"

std::int32_t DisplayedNumber(const platform::Text& label) {
    std::int32_t value = 0;
    const char* first = label.text.data();
    const char* last = first + label.text.size();
    // Text that does not start with a number, or overflows 32 bits, counts as 0.
    if (std::from_chars(first, last, value).ec != std::errc{}) return 0;
    return value;
}

void RollCounter(platform::Text* label, std::int32_t from, std::int32_t to) {
    if (label == nullptr) return;
    if (auto* counter = label->gameObject().GetComponent<AmmountFrameUpdate>()) {
        counter->StartNewAnimation(from, to);
    } else {
        label->text = std::to_string(to);
    }
}

void RollFromDisplayed(platform::Text* label, std::int32_t to) {
    if (label != nullptr) RollCounter(label, DisplayedNumber(*label), to);
}
