// One symbol view of a reel: shows its symbol through the symbol's named animation states
// (blurred while the reel scrolls, glowing on a winning line, frozen on the first frame at rest).
#pragma once

#include <string_view>

#include "model/cell.h"
#include "platform/animation.h"
#include "platform/ref.h"
#include "platform/scene.h"

class GameManager;

class Element : public platform::Component {
public:
    void Start() override { Initialise(); }

    void Initialise();
    void StartAnimation(int mode);  // GameManager::LINE_MODE_ANIMATION or BLUR_MODE_ANIMATION
    void StopAnimation();
    void ChangeAnimationSpeed(float value);
    void UpdateCell(const DataModel::Cell& newCell, bool stopAnim);
    void UpdateCell();
    // A copy of the current symbol under another name; the symbol table stays untouched.
    void UpdateCell(std::string_view collectionID);

    DataModel::Cell cell;

private:
    void Play(int mode, float speed);

    platform::Ref<platform::AnimationPlayer> animator_;
    platform::Ref<GameManager> gameManager_;
};
