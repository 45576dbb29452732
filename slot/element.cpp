/*
 * Display changes go through Play, which looks up the state names for the cell's CollectionID,
 * sets the still picture and starts the animator. Initialise has to come first: until it has found
 * the animator, Play does nothing.
 */
#include "slot/element.h"

#include <string>

#include "platform/resources.h"
#include "platform/ui.h"
#include "slot/game_manager.h"

void Element::Initialise() {
    platform::GameObject* controller = scene().Find("GameManager");
    gameManager_ = controller != nullptr ? controller->GetComponent<GameManager>() : nullptr;
    if (!gameManager_) GameManager::Log("GameManager not found");
    // This view may start before GameManager has made the state, which the random cell below
    // needs.
    if (!GameManager::slotGameState) GameManager::InitialiseSlotGameState();
    animator_ = gameObject().GetComponent<platform::AnimationPlayer>();
    cell = GameManager::slotGameState->GenerateRandomCell();
    StopAnimation();
}

void Element::Play(int mode, float speed) {
    if (!animator_) return;
    // A view without its controller still knows the state names: they are fixed.
    const GameManager::AnimationClips& clips =
        gameManager_ ? gameManager_->animationClipHash : GameManager::DefaultAnimationClips();
    const auto found = clips.find(cell.CollectionID);
    if (found == clips.end()) {
        GameManager::Log("no animation states for symbol \"" + cell.CollectionID + "\"");
        return;
    }
    // The still picture first: a state whose frames are missing then still shows the symbol.
    if (auto* image = gameObject().GetComponent<platform::Image>()) {
        image->sprite = scene().resources().LoadSprite(
            "Images/Symbols/" + std::to_string(cell.CellId) + "_" + cell.CollectionID);
    }
    // mode indexes the symbol's state names, the plain one first and the "_blur" one second,
    // without a range check.
    animator_->Play(found->second[static_cast<std::size_t>(mode)], 0, 0.0f);
    animator_->speed = speed;
}

void Element::StartAnimation(int mode) {
    Play(mode, 1.0f);
}

void Element::StopAnimation() {
    // Speed 0 holds the line state at its start; as Play also sets the picture, this call is what
    // redraws a view after its cell changes.
    Play(GameManager::LINE_MODE_ANIMATION, 0.0f);
}

void Element::ChangeAnimationSpeed(float value) {
    if (animator_) animator_->speed = value;
}

void Element::UpdateCell(const DataModel::Cell& newCell, bool stopAnim) {
    cell = newCell;
    // Without stopAnim the old symbol stays on screen until the next Play.
    if (stopAnim) StopAnimation();
}

void Element::UpdateCell() {
    StopAnimation();
}

void Element::UpdateCell(std::string_view collectionID) {
    DataModel::Cell renamed = cell;
    renamed.CollectionID = std::string(collectionID);
    cell = renamed;
    StopAnimation();
}
