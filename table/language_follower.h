// Keeps a scene in the spoken language: when the language changes (the settings panel), every
// text of the scene says its words in the new one at once and the pictures with words on them
// are loaded in it. One per scene, on an object that lives as long as the scene.
#pragma once

#include "platform/component.h"

namespace table_ui {

class LanguageFollower : public platform::Component {
public:
    // When created: the scene's pictures follow the language spoken now, and later changes.
    void Awake() override;
    void OnDestroy() override;
    // A scene torn down whole may not call OnDestroy: the follower stops listening as it goes.
    ~LanguageFollower() override;

private:
    void Follow();

    int listener_ = 0;
};

}  // namespace table_ui
