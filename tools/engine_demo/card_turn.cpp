/*
 * Animates a card by setting its y rotation from the elapsed time. TurnTo only stores the next
 * face and resets the clock; Update does the turning and calls Show once, after the middle.
 */
#include "card_turn.h"

#include "platform/game_object.h"
#include "platform/ui.h"

namespace demo {

void CardTurn::TurnTo(CardFace face) {
    next_ = std::move(face);
    turning_ = true;
    swapped_ = false;
    elapsed_ = 0;
}

float CardTurn::angle() const {
    return gameObject().localEulerAngles.y;
}

void CardTurn::Update() {
    if (!turning_) return;
    elapsed_ += time().deltaTime;
    const float done = elapsed_ / duration;
    // With duration 0.75, 0.3 s gives 72 degrees rising; 0.45 s gives (0.45 - 0.375) / 0.75 * -180
    // + 90 = 72 again, falling.
    float degrees = done * 180;
    if (done > 0.5f) {
        if (!swapped_) Show(next_);
        swapped_ = true;
        // Back from edge-on to flat, so the new face never shows mirrored.
        degrees = (elapsed_ - 0.5f * duration) / duration * -180 + 90;
    }
    if (elapsed_ > duration) {
        degrees = 0;
        turning_ = false;
    }
    gameObject().localEulerAngles = {0, degrees, 0};
}

void CardTurn::Show(const CardFace& face) {
    if (auto* image = gameObject().GetComponent<platform::Image>()) {
        image->sprite = face.sprite;
        image->color = face.color;
    }
    if (auto* text = gameObject().GetComponentInChildren<platform::Text>()) {
        text->text = face.label;
        text->color = face.labelColor;
    }
}

}  // namespace demo
