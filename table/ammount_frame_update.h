// Counter roll-up: a text label counts from an old to a new value over a fixed number of
// frames, then rests on the exact new value. Every game screen's money labels carry one.
#pragma once

#include <cstdint>

#include "platform/scene.h"
#include "platform/ui.h"

class AmmountFrameUpdate : public platform::Component {
public:
    // Nothing rolls until a caller starts a roll-up.
    void Start() override { frameCount = animationTotalFrames; }
    // Advances one frame and rewrites the label (also when no roll-up runs).
    void Update() override;

    void StartNewAnimation(std::int32_t from, std::int32_t to);

    // The value shown after `frame` of `totalFrames` frames; exactly `to` once the roll-up
    // is complete, and at once when it has no frames.
    static std::int32_t ValueAt(std::int32_t frame, std::int32_t totalFrames, std::int32_t from,
                                std::int32_t to);

    std::int32_t frameCount = 0;
    std::int32_t animationTotalFrames = 0;  // scene data
    std::int32_t oldValue = 0;
    std::int32_t newValue = 0;
};

// The number a counter label shows; 0 when it shows none.
std::int32_t ShownNumber(const platform::Text& label);
// Rolls the label's counter from the number it shows to `to`, or just writes `to` when the
// label has no counter (no label: nothing).
void RollFromShown(platform::Text* label, std::int32_t to);
// Starts the label's roll-up from `from` to `to` (a label without one shows `to` at once).
void RollCounter(platform::Text* label, std::int32_t from, std::int32_t to);
// Shows `value` on the label now and rests its counter there, with no roll.
void ShowCounter(platform::Text* label, std::int32_t value);
