#include "shell/turn_hint.h"

#include <cmath>

#include "platform/log.h"
#include "platform/ui.h"
#include "table/ui_parts.h"

namespace {

constexpr platform::Color kDim{0, 0, 0, 0.75f};
constexpr platform::Vec2 kDevice{60, 96};  // points
constexpr int kTextPoints = 20;

// The outline's turn (degrees, to the left) at `t` seconds into a cycle: still for the first
// quarter, turning until 60 %, then held on its side.
float TurnAt(float t) {
    const float part = std::fmod(t, TurnHint::kTurnSeconds) / TurnHint::kTurnSeconds;
    if (part <= 0.25f) return 0;
    if (part >= 0.6f) return 90;
    const float s = (part - 0.25f) / 0.35f;
    return 90 * s * s * (3 - 2 * s);  // eased in and out
}

}  // namespace

void TurnHint::Update() {
    platform::Scene& game = scene();
    const bool upright = game.screenSize.y > game.screenSize.x;
    if (upright != upright_) {
        if (upright_ || upright) {
            platform::Log(
                "screen: ", game.screenSize.x, "x", game.screenSize.y,
                upright ? " upright: asking to turn the device" : ": landscape, the hint is gone");
        }
        upright_ = upright;
        clock_ = 0;
        if (cover) cover->SetActive(upright);
    }
    if (!upright) return;
    // One unit a point, whatever the canvas scale.
    const float scale = game.canvas().scaleFactor > 0 ? game.canvas().scaleFactor : 1;
    const float points = game.pixelsPerPoint / scale;
    gameObject().localScale = {points, points, 1};
    clock_ += time().deltaTime;
    if (device) device->localEulerAngles.z = TurnAt(clock_);
}

TurnHint& BuildTurnHint(platform::Scene& scene) {
    using table_ui::Label;
    using table_ui::Picture;
    platform::GameObject& root = scene.CreateObject(std::string(TurnHint::kName));
    auto& hint = root.AddComponent<TurnHint>();
    // The dim takes every press: the game beneath is not to be played upright.
    platform::Image& dim = Picture(scene, root, "TurnCover", "", {0, 0}, {0, 0}, kDim);
    dim.gameObject().anchor = platform::Anchor::Fill();
    dim.gameObject().AddComponent<platform::Button>();
    platform::GameObject& cover = dim.gameObject();
    // A column as the page lays it out: the outline, 26 points of gap, two lines of text.
    hint.device = &Picture(scene, cover, "TurnDevice", "Images/UI/turn_device", {0, 41}, kDevice)
                       .gameObject();
    Label(scene, cover, "TurnText", i18n::Live(TurnHint::kText), {0, -61}, {400, 60}, kTextPoints,
          table_ui::kWhite);
    cover.SetActive(false);
    hint.cover = &cover;
    return hint;
}
