// The main menu: switches between the menu and the games by activating exactly one game
// screen or none, runs the game carousel and starts the shell (frame rate, UI scale,
// preloader, first top-bar refresh).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/scene.h"

class AudioManager;
class InfoPanel;
class TableLoading;

class MainMenuManager : public platform::Component {
public:
    // A game screen with this tag is a stand-in for a game not built yet: it stays in `games`
    // so the indices (and the CurrentSlotId each game writes) keep their meaning, but it is
    // never opened.
    static inline const std::string kPlaceholderTag = "GamePlaceholder";

    // Scene data.
    std::string preLoaderPrefab = "PreLoader";
    platform::Ref<platform::GameObject> quitButton;
    std::vector<platform::Ref<platform::GameObject>> games;  // games[0] is the slot table
    platform::Ref<platform::GameObject> menuScreen;          // hidden while a game is open
    platform::Ref<platform::GameObject> shop;
    std::vector<platform::Ref<platform::GameObject>> buttons;  // the carousel
    platform::Ref<AudioManager> audioManager;
    platform::BannerAds* adManager = nullptr;
    platform::Ref<platform::GameObject> infoPanel;
    platform::Ref<TableLoading> tableLoading;  // shown while a table's files are on their way

    platform::Ref<platform::GameObject> preLoader;  // the copy made at the first start
    std::int32_t currentButtonId = 0;
    std::int32_t currentGameID = -1;  // -1 while the menu is shown

    // Before the first frame: frame rate, UI scale, preloader, top bar.
    void Start() override;
    // Every frame: follows a changed screen size (window resized, full screen toggled).
    void Update() override;

    void LoadGame(std::int32_t gameId);
    // The home button and Escape: back to the menu, unless the open table first asks the
    // player whether to forfeit a stake in play (it then goes back itself on LEAVE).
    void LeaveGame();
    void ChangeGameMenuButton(std::int32_t offset);
    void SetShop(bool mode);
    void ShowInfo();
    std::int32_t WhereIAm() const;
    void InitialiseCanvas();

private:
    platform::Vec2 scaledFor_;
};
