// Close button of a panel made from a template: a release on the button destroys the object
// two levels up (the parent of the button's parent) with everything in it.
#pragma once

#include "platform/scene.h"

class exitscript : public platform::Component {
public:
    void OnPointerUp(const platform::PointerEvent& event) override;
};
