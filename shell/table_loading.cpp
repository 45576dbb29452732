/*
 * Holds a table's opening back until its files are in. Wait stores the game id and shows the
 * panel; Update then reads the share each frame, redraws the bar and, at 1, hides the panel and
 * has the menu load the game. Cancel clears the id, which ends the wait.
 */
#include "shell/table_loading.h"

#include <algorithm>

#include "i18n/texts.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "shell/main_menu_manager.h"

float TableLoading::ShareOf(std::int32_t gameId) const {
    // An id outside the list, or a game with no function, counts as fully arrived.
    if (gameId < 0 || gameId >= static_cast<std::int32_t>(arrived.size())) return 1;
    const Arrived& share = arrived[static_cast<std::size_t>(gameId)];
    return share ? std::clamp(share(), 0.0f, 1.0f) : 1;
}

bool TableLoading::Ready(std::int32_t gameId) const {
    return ShareOf(gameId) >= 1;
}

void TableLoading::Wait(std::int32_t gameId) {
    waitingFor = gameId;
    const auto index = static_cast<std::size_t>(gameId);
    const std::string name = index < names.size() ? names[index] : "the game";
    if (title) {
        title->Say([name] { return i18n::Fill(i18n::Tr("Loading {0}..."), {i18n::Tr(name)}); });
    }
    platform::Log("menu: ", name, " waits for its files");
    ShowShare(ShareOf(gameId));
    gameObject().SetActive(true);
}

void TableLoading::Cancel() {
    waitingFor = -1;
    gameObject().SetActive(false);
}

void TableLoading::Update() {
    if (waitingFor < 0) return;
    const float share = ShareOf(waitingFor);
    ShowShare(share);
    if (share < 1) return;
    // Copied first, because Cancel sets waitingFor to -1.
    const std::int32_t gameId = waitingFor;
    const auto index = static_cast<std::size_t>(gameId);
    platform::Log("menu: ", index < names.size() ? names[index] : "the game", "'s files arrived");
    Cancel();
    if (menu) menu->LoadGame(gameId);
}

// The bar grows from its left end.
void TableLoading::ShowShare(float share) {
    if (!bar) return;
    // With barWidth 400 and a share of 0.25 the bar is 100 wide and centred at -150, so its left
    // end stays at -200.
    bar->size.x = barWidth * share;
    bar->localPosition.x = -barWidth * (1 - share) / 2;
}
