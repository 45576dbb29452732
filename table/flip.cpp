/*
 * Turns a card about its vertical axis and changes its picture halfway, when it is edge-on.
 * ShowCard either starts the turn on the card's parent or sets the picture at once, and Update
 * carries a started turn to its end.
 */
#include "table/flip.h"

#include "platform/log.h"
#include "platform/ui.h"

void Flip::FlipVertical(std::string_view name) {
    spinning = true;
    imageName = std::string(name);
    timePassed = 0;
    pictureSwapped_ = false;
    platform::Log("card turn: showing ", imageName);
}

void Flip::Cancel() {
    spinning = false;
    gameObject().localEulerAngles = {0, 0, 0};
}

void ShowCard(platform::Button& card, std::string_view picture, bool turn) {
    platform::GameObject* holder = card.gameObject().parent();
    Flip* flip = holder != nullptr ? holder->GetComponent<Flip>() : nullptr;
    if (turn && flip != nullptr) {
        flip->FlipVertical(picture);
        return;
    }
    // A turn still running would otherwise swap in its own picture later, over this one.
    if (flip != nullptr) flip->Cancel();
    if (holder != nullptr) holder->localEulerAngles = {0, 0, 0};
    if (auto* image = card.gameObject().GetComponent<platform::Image>())
        image->sprite = card.scene().resources().LoadSprite(picture);
}

void Flip::Update() {
    if (!spinning) return;
    timePassed += time().deltaTime;
    const float a = duration > 0 ? timePassed / duration : 1.0f;
    float angle = a * 180.0f;
    if (a > 0.5f) {
        // The swap happens once per turn, on the holder's second child.
        if (!pictureSwapped_ && gameObject().childCount() > 1) {
            if (auto* image = gameObject().GetChild(1)->GetComponent<platform::Image>()) {
                image->sprite = scene().resources().LoadSprite(imageName);
            }
            pictureSwapped_ = true;
        }
        // The angle climbs to 90, then falls back, so the new picture is not mirrored: with a
        // duration of 0.4, it is 45 at 0.1 and again at 0.3.
        angle = duration > 0 ? (timePassed - 0.5f * duration) / duration * -180.0f + 90.0f : 0.0f;
    }
    gameObject().localEulerAngles = {0, angle, 0};
    if (timePassed > duration) {
        gameObject().localEulerAngles = {0, 0, 0};
        spinning = false;
    }
}
