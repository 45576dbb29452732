/*
 * Keeps the visible screens in step with one chosen game id, where -1 stands for the menu.
 * LoadGame refuses or postpones a request before it touches a screen, then switches screens,
 * music, banner and the stored slot id together. LeaveGame puts the open table's guard in front of
 * that switch. Each frame also compares the screen size with the one last scaled for.
 */
#include "shell/main_menu_manager.h"

#include "platform/log.h"
#include "platform/ui.h"
#include "profile/user.h"
#include "shell/audio_manager.h"
#include "shell/pre_loader.h"
#include "shell/table_loading.h"
#include "table/confirm_panel.h"
#include "table/top_bar_owner.h"

void MainMenuManager::Start() {
    // The log writes plain lines and never stack traces, so there is nothing to set for it.
    scene().targetFrameRate = 60;
    InitialiseCanvas();
    if (!preLoader && scene().FindObjectsOfType<PreLoader>(true).empty()) {
        preLoader = &scene().Instantiate(preLoaderPrefab, nullptr);
    }
    // The counters shown at start (the menu's, and an open table's) roll to the profile.
    RefreshTopBars(scene());
}

void MainMenuManager::Update() {
    const platform::Vec2 size = scene().screenSize;
    if (size.x != scaledFor_.x || size.y != scaledFor_.y) InitialiseCanvas();
}

void MainMenuManager::InitialiseCanvas() {
    scaledFor_ = scene().screenSize;
    scene().canvas().scaleFactor = platform::Canvas::ScaleFactorFor(scaledFor_);
}

void MainMenuManager::LoadGame(std::int32_t gameId) {
    // The signed cast matters: against an unsigned size, -1 would compare as a huge number and the
    // menu would be refused. The -1 test in the second half comes first, so the vector is not
    // indexed with it.
    const bool known = gameId >= -1 && gameId < static_cast<std::int32_t>(games.size()) &&
                       (gameId == -1 || games[static_cast<std::size_t>(gameId)]);
    if (!known) {
        platform::Log("menu: there is no game ", gameId);
        return;
    }
    if (gameId >= 0 && games[static_cast<std::size_t>(gameId)]->tag == kPlaceholderTag) {
        platform::Log("menu: game ", gameId, " is not built yet");
        return;
    }
    // A page may still be bringing the table's pictures and sounds: it opens once they are in.
    if (tableLoading) {
        if (gameId >= 0 && !tableLoading->Ready(gameId)) {
            tableLoading->Wait(gameId);
            return;
        }
        if (tableLoading->Waiting()) tableLoading->Cancel();
    }

    // The screens all go off before one comes on, so two games are not left active together, which
    // WhereIAm relies on.
    for (auto& game : games) {
        if (game) game->SetActive(false);
    }
    if (gameId == -1) {
        if (audioManager) audioManager->SetMenuMusic(true);
        if (quitButton) quitButton->SetActive(false);
        if (adManager != nullptr) adManager->SetBanner(true);
    } else {
        if (audioManager) audioManager->SetMenuMusic(false);
        games[static_cast<std::size_t>(gameId)]->SetActive(true);
        if (quitButton) quitButton->SetActive(true);
        User::GetInstance().SetCurrentSlotId(gameId + 1);
        if (adManager != nullptr) adManager->SetBanner(false);
    }
    // The carousel sits under the game screens; hiding it keeps a press on a game from
    // reaching a menu button beneath.
    if (menuScreen) menuScreen->SetActive(gameId == -1);
    currentGameID = gameId;
}

void MainMenuManager::LeaveGame() {
    if (currentGameID < 0 || currentGameID >= static_cast<std::int32_t>(games.size())) {
        LoadGame(-1);
        return;
    }
    const auto& screen = games[static_cast<std::size_t>(currentGameID)];
    LeaveGuard* guard = screen ? screen->GetComponentInChildren<LeaveGuard>() : nullptr;
    // The guard may hold this callback until the player answers, so it checks that the manager
    // still exists. A true result from AllowLeave means there is nothing to wait for and the menu
    // opens at once.
    platform::Ref<MainMenuManager> self(this);
    const auto leave = [self] {
        if (self) self->LoadGame(-1);
    };
    if (guard == nullptr || guard->AllowLeave(leave)) LoadGame(-1);
}

void MainMenuManager::ChangeGameMenuButton(std::int32_t offset) {
    const auto count = static_cast<std::int32_t>(buttons.size());
    if (count == 0) return;
    // A step past either end wraps: with 3 cards, 0 - 1 gives 2 and 2 + 1 gives 0. A larger step
    // past the end lands on the same cards, without carrying the remainder.
    currentButtonId += offset;
    if (currentButtonId < 0) currentButtonId = count - 1;
    if (currentButtonId >= count) currentButtonId = 0;
    for (auto& button : buttons) {
        if (button) button->SetActive(false);
    }
    if (auto& shown = buttons[static_cast<std::size_t>(currentButtonId)]) shown->SetActive(true);
}

void MainMenuManager::SetShop(bool mode) {
    if (shop) shop->SetActive(mode);
}

void MainMenuManager::ShowInfo() {
    if (infoPanel) infoPanel->SetActive(true);
}

// Reads which screen is active, not currentGameID, and looks at the first three games at most;
// InfoPanel adds 1 to the result to pick a page.
std::int32_t MainMenuManager::WhereIAm() const {
    for (std::int32_t i = 0; i < 3 && i < static_cast<std::int32_t>(games.size()); ++i) {
        const auto& game = games[static_cast<std::size_t>(i)];
        if (game && game->activeSelf()) return i;
    }
    return -1;
}
