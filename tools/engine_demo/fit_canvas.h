// Keeps the canvas scale in step with the screen size, as the game's screens do.
#pragma once

#include "platform/component.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace demo {

class FitCanvas : public platform::Component {
public:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit() {
        scene().canvas().scaleFactor = platform::Canvas::ScaleFactorFor(scene().screenSize);
    }
};

}  // namespace demo
