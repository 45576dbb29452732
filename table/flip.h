// Card turn: rotates the object about its vertical axis, edge-on at half time, and shows the
// new picture on its second child from then on.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene.h"
#include "platform/ui.h"

class Flip : public platform::Component {
public:
    // Starts a turn (or restarts a running one from flat) towards the picture `imageName`.
    void FlipVertical(std::string_view imageName);
    // Leaves a running turn where the caller put the card (it shows its picture itself).
    void Cancel();
    void Update() override;
    // The new picture shows: from the half turn of the last FlipVertical on.
    bool faceShown() const { return pictureSwapped_; }

    std::string imageName;
    bool spinning = false;
    float duration = 0.75f;
    float timePassed = 0;

private:
    bool pictureSwapped_ = false;
};

// Shows `picture` on a card button whose parent is its turning slot: turned over when `turn`
// and the slot can turn, else at once and flat (a running turn is cut short).
void ShowCard(platform::Button& card, std::string_view picture, bool turn);
