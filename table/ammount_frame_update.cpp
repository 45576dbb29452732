#include "table/ammount_frame_update.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "i18n/texts.h"
#include "platform/ui.h"

void AmmountFrameUpdate::StartNewAnimation(std::int32_t from, std::int32_t to) {
    frameCount = 0;
    oldValue = from;
    newValue = to;
}

std::int32_t AmmountFrameUpdate::ValueAt(std::int32_t frame, std::int32_t totalFrames,
                                         std::int32_t from, std::int32_t to) {
    if (totalFrames <= 0 || frame >= totalFrames) return to;
    // The step is figured in single precision, as the display always did; the difference is
    // taken in 64 bits so opposite extremes cannot overflow, and the rounded result is kept
    // between the two ends so the conversion back to 32 bits is always defined.
    const std::int64_t difference = static_cast<std::int64_t>(to) - from;
    // Linear from `from` at frame 0: rolling 100 to 200 over 4 frames shows 125 at frame 1.
    const float value = static_cast<float>(frame) / static_cast<float>(totalFrames) *
                            static_cast<float>(difference) +
                        static_cast<float>(from);
    const double low = std::min(from, to);
    const double high = std::max(from, to);
    // The cast drops the fraction, so 13.75 shows as 13. The clamp matters near the limits, where
    // 2147483647 becomes 2147483648 in single precision.
    return static_cast<std::int32_t>(std::clamp(static_cast<double>(value), low, high));
}

void AmmountFrameUpdate::Update() {
    if (frameCount < animationTotalFrames) ++frameCount;
    auto* label = gameObject().GetComponent<platform::Text>();
    if (label == nullptr) return;
    // Worked out every frame, so a change of language shows at the next one.
    label->Say([value = ValueAt(frameCount, animationTotalFrames, oldValue, newValue)] {
        return i18n::Count(value);
    });
}

std::int32_t ShownNumber(const platform::Text& label) {
    // The digits without the language's thousands separators ("12,500", "12.500").
    std::string digits;
    for (const char c : label.text) {
        if ((c >= '0' && c <= '9') || (c == '-' && digits.empty())) digits.push_back(c);
    }
    std::int32_t value = 0;
    const char* first = digits.data();
    const char* last = first + digits.size();
    if (std::from_chars(first, last, value).ec != std::errc{}) return 0;
    return value;
}

void RollFromShown(platform::Text* label, std::int32_t to) {
    // During a running roll this picks up the number on screen, so the display does not jump.
    if (label != nullptr) RollCounter(label, ShownNumber(*label), to);
}

void RollCounter(platform::Text* label, std::int32_t from, std::int32_t to) {
    if (label == nullptr) return;
    if (auto* counter = label->gameObject().GetComponent<AmmountFrameUpdate>()) {
        counter->StartNewAnimation(from, to);
    } else {
        label->Say([to] { return i18n::Count(to); });
    }
}

void ShowCounter(platform::Text* label, std::int32_t value) {
    if (label == nullptr) return;
    if (auto* counter = label->gameObject().GetComponent<AmmountFrameUpdate>()) {
        counter->oldValue = value;
        counter->newValue = value;
        counter->frameCount = counter->animationTotalFrames;
    }
    label->Say([value] { return i18n::Count(value); });
}
