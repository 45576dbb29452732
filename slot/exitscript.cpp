/*
 * Checks both ancestors for null, so a button with no grandparent destroys nothing.
 */
#include "slot/exitscript.h"

void exitscript::OnPointerUp(const platform::PointerEvent&) {
    platform::GameObject* parent = gameObject().parent();
    platform::GameObject* panel = parent != nullptr ? parent->parent() : nullptr;
    if (panel != nullptr) scene().Destroy(*panel);
}
