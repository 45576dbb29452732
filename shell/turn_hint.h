// Over everything while the window stands upright (taller than it is wide): the game is laid
// out for landscape, so it asks to be turned over the dimmed game, as the page does on a
// phone, and keeps presses off the game beneath. Sized in points, not design units: the canvas
// of an upright window is drawn very small.
#pragma once

#include <optional>
#include <string_view>

#include "i18n/texts.h"
#include "platform/ref.h"
#include "platform/scene.h"

class TurnHint : public platform::Component {
public:
    static constexpr std::string_view kName = "TurnHint";
    static constexpr std::string_view kText = i18n::Mark("Turn your device\nto landscape to play");
    // The outline turns a quarter to the left and back in this many seconds, as on the page.
    static constexpr float kTurnSeconds = 2.4f;

    platform::Ref<platform::GameObject> cover;   // the dim, the outline and the text
    platform::Ref<platform::GameObject> device;  // the outline of a phone

    // Every frame: shows or hides the hint as the window turns, keeps it in points and turns
    // the outline.
    void Update() override;
    bool Showing() const { return upright_.value_or(false); }

private:
    std::optional<bool> upright_;
    float clock_ = 0;
};

// A top-level object made after the canvas, so that it is drawn over all of it.
TurnHint& BuildTurnHint(platform::Scene& scene);
