/*
 * Spin loads the symbol pool and sets a step count, which Update works off: it slides the views
 * down, and after each pitch snaps them back and hands every symbol to the view below, so a few
 * views pass for a long strip. A landing reel bounces, and the rightmost one also clears the
 * shared isSpinning flag and has GameManager::EndSpin settle the result. GameManager can cut a
 * spin short through ResetState.
 */
#include "slot/column.h"

#include "slot/game_manager.h"

platform::Vec3 Column::RestPosition(int index) {
    return {0.0f, 550.0f - 250.0f * static_cast<float>(index), 0.0f};
}

void Column::MoveViews(float dy) {
    for (auto& view : element) {
        if (view) view->gameObject().localPosition.y += dy;
    }
}

void Column::PutViewsAtRest() {
    for (auto& view : element) {
        if (view)
            view->gameObject().localPosition = RestPosition(view->gameObject().GetSiblingIndex());
    }
}

// Goes by sibling order, so an object placed after the last reel would leave no reel to end the
// spin.
bool Column::IsRightmost() const {
    const platform::GameObject* parent = gameObject().parent();
    return parent == nullptr || gameObject().GetSiblingIndex() == parent->childCount() - 1;
}

void Column::Spin(const std::vector<DataModel::Cell>& desiredPattern) {
    if (!GameManager::isSpinning) return;  // stopped before this reel's turn came
    StopAllSequences();
    spinPool.clear();
    timeTarget = 1;
    remaingSwitches = 4;
    spinPool = desiredPattern;
    const auto views = static_cast<std::int32_t>(element.size());
    // With four views this adds one symbol to the four passed in. The pool is read from the back:
    // index 3 now, then 2, 1 and 0 after the first three steps, so row 0 enters last and the
    // fourth step moves it into view 1.
    for (std::int32_t i = 0; i < remaingSwitches - views + 1; ++i) {
        spinPool.push_back(GameManager::slotGameState->GenerateRandomCell());
    }
    if (!element.empty() && element[0]) {
        element[0]->UpdateCell(spinPool.at(static_cast<std::size_t>(remaingSwitches - 1)), true);
        element[0]->StartAnimation(GameManager::BLUR_MODE_ANIMATION);
    }
}

void Column::Update() {
    const float dt = time().deltaTime;
    if (bottomActive) {
        const float t = bottomTimePassed + dt;
        bottomTimePassed = t;
        if (t > 0.2f) {
            StopAnimateBottom();
        } else {
            const float d = dt * 250.0f * GameManager::SPEED * 0.5f;
            // Down for 0.1 s, then up at the same speed; frames rarely split evenly, so
            // StopAnimateBottom snaps the views to rest.
            MoveViews(t < 0.1f ? -d : d);
        }
    }
    if (remaingSwitches == 0) return;
    const float speed = GameManager::SPEED * pace;
    MoveViews(-dt * 250.0f * speed);
    timePassed += dt;
    // At 250 * speed units a second, 1 / speed seconds cover one 250-unit pitch; the snap below
    // drops any overshoot.
    if (timePassed <= timeTarget / speed) return;

    timePassed = 0;
    --remaingSwitches;
    PutViewsAtRest();
    // Bottom up, so that each view takes the old symbol above it; top down would copy view 0's
    // symbol into all.
    for (auto f = static_cast<std::ptrdiff_t>(element.size()) - 1; f >= 1; --f) {
        auto& view = element[static_cast<std::size_t>(f)];
        const auto& above = element[static_cast<std::size_t>(f - 1)];
        if (!view || !above) continue;
        view->UpdateCell(above->cell, true);
        view->StartAnimation(GameManager::BLUR_MODE_ANIMATION);
    }
    if (remaingSwitches != 0) {
        if (!element.empty() && element[0]) {
            element[0]->UpdateCell(spinPool.at(static_cast<std::size_t>(remaingSwitches - 1)),
                                   true);
            element[0]->StartAnimation(GameManager::BLUR_MODE_ANIMATION);
        }
        return;
    }
    for (auto& view : element) {
        if (view) view->StopAnimation();
    }
    if (stopSound) stopSound->Play();
    if (IsRightmost()) {
        StopSpining();
        ShowWinningLines(0);
    }
    AnimateBottom();
}

void Column::ResetState() {
    remaingSwitches = 0;
    timePassed = 0;
    for (auto& view : element) {
        if (!view) continue;
        view->gameObject().localPosition = RestPosition(view->gameObject().GetSiblingIndex());
        view->StopAnimation();
    }
}

void Column::StopAnimateBottom() {
    bottomActive = false;
    PutViewsAtRest();
}

void Column::AnimateBottom() {
    bottomTimePassed = 0;
    bottomActive = true;
}

void Column::StopSpining() {
    if (scene().Find("GameManager") == nullptr) GameManager::Log("GameManager not found");
    GameManager::isSpinning = false;
}

void Column::ShowWinningLines(float timeOffset) {
    platform::GameObject* controller = scene().Find("GameManager");
    GameManager* manager =
        controller != nullptr ? controller->GetComponent<GameManager>() : nullptr;
    if (manager == nullptr) {
        GameManager::Log("GameManager not found");
        return;
    }
    manager->EndSpin(*this, timeOffset);
}
