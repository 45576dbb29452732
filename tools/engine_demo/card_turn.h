// A card that turns about its vertical axis and shows another face from half way: it turns
// edge-on over the first half, swaps its picture, and turns back flat over the second half.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/resources.h"

namespace demo {

struct CardFace {
    platform::Sprite sprite;  // empty: the colour alone
    platform::Color color;
    std::string label;  // shown by the card's Text child, if any
    platform::Color labelColor{0.1f, 0.1f, 0.1f, 1};
};

class CardTurn : public platform::Component {
public:
    float duration = 0.75f;  // seconds for the whole turn

    // Starts a turn that ends on `face`; a turn already running starts again from flat.
    void TurnTo(CardFace face);
    bool turning() const { return turning_; }
    // Degrees about y right now (0 flat, 90 edge-on).
    float angle() const;

    void Update() override;

private:
    void Show(const CardFace& face);

    CardFace next_;
    bool turning_ = false;
    bool swapped_ = false;
    float elapsed_ = 0;
};

}  // namespace demo
