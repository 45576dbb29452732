// The game as the program runs it: builds the one scene (menu, games, shell), turns the
// keyboard into the actions a player would tap, and runs the scripted presses and the spin
// log around each frame. Knows no driver: main() picks one and calls the hooks.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_services.h"
#include "app/options.h"
#include "app/screen_reader.h"
#include "app/scripted_player.h"
#include "app/spin_watch.h"
#include "app/table_strategies.h"
#include "platform/key_event.h"
#include "platform/scene.h"
#include "profile/player_settings.h"
#include "slot/autoplay.h"

class BallsEngine;
class GameManager;
class MainMenuManager;
class NotificationManager;
class PokerGameManager;
class RedBlackManager;

namespace app {

enum class Key { Space, Escape };

struct PlayPlan {
    std::string assetDir;           // empty: the build's own
    bool openSlot = false;          // --open slot
    int spins = 0;                  // --spins K
    bool liveOverrides = true;      // the repository's assets/ applies over them (the build tree)
    std::vector<ScriptedTap> taps;  // --tap NAME@FRAME,...
    bool openStore = false;         // --open store
    std::string timeService = "https://worldtimeapi.org";
    std::string adsAppId;
    std::string adsBannerId;
    std::string adsRewardedId;
    bool openPoker = false;            // --open poker
    DealPlan deals;                    // --deals K [--double C --doubles N]
    bool openLotto = false;            // --open lotto
    std::vector<int> picks;            // --picks a,...,f
    int plays = 0;                     // --plays K
    AutoplayLimits autoplay{0, 0, 0};  // --autoplay N (0: none) with its limits
    // The player's choices where the save holds none (from the settings file).
    PlayerChoices playerDefaults;
    std::string language;  // --lang; empty: the player's choice, else the system's
    // How much of a part's files ("slot", "poker", "lotto") is in (a page brings them while
    // the menu shows); empty when every file is there.
    std::function<float(std::string_view)> filesArrived;
};

class CasinoApp {
public:
    explicit CasinoApp(PlayPlan plan);

    // The services the scene is built with; they must outlive the scene. Without them Build
    // makes local ones over the installed profile's store, with no HTTP client.
    void SetServices(AppServices& services) { services_ = &services; }

    // The scene builder handed to the game loop.
    void Build(platform::Scene& scene);

    // Space spins or stops on the slot table, deals on the poker table and plays on the lotto
    // table; Escape closes the settings or help panel or a page open over the screen (history,
    // autoplay), else leaves the open game (asking first while a double-up stake is in play). Acts
    // in the next frame, as a tap would.
    void Press(Key key);

    // A key as a driver delivers it (a game controller's buttons arrive as the keys they stand
    // for): Tab and Shift+Tab move the focus ring in reading order and the arrow keys towards
    // a side; Return presses the focused button (the first press shows the ring); Space
    // presses the focused button while the ring shows, else it is the table's main button as
    // Press(Key::Space); Escape goes back as Press(Key::Escape). Held keys repeat only the
    // moves. Returns whether the key meant anything here.
    bool OnKey(const platform::KeyEvent& key);
    // Where the screen reader's sentences go (the log until set).
    void SetReader(ScreenReader::Tell tell) { reader_.SetTell(std::move(tell)); }

    // A popup for the player over whatever the scene shows, such as what the start found wrong
    // with the save. After Build.
    void ShowNotice(const std::string& title, const std::string& text);

    void BeforeFrame();
    void AfterFrame();

    bool spinning() const;
    // A lotto draw is decided and its flights still run.
    bool drawing() const;
    int spinsSeen() const { return watch_.spinsSeen(); }
    // Plays the scripted rounds (--spins, --deals, --picks/--plays, --autoplay).
    const ScriptedPlayer& player() const { return player_; }
    // The slot table's autoplay (null before the scene is built).
    Autoplay* autoplay() const { return autoplay_.get(); }
    bool autoplayBegun() const { return autoplay_ && AutoplayStrategy::Begun(*autoplay_); }
    MainMenuManager* menu() const { return menu_.get(); }
    GameManager* table() const { return table_.get(); }
    PokerGameManager* pokerTable() const { return poker_.get(); }
    BallsEngine* lotto() const { return lotto_.get(); }
    NotificationManager* notifications() const { return notifications_.get(); }
    AppServices& services() const { return *services_; }

private:
    platform::GameObject* OpenPage() const;
    // Escape's way back: what a panel or popup in front offers to close it with.
    bool CloseFrontPanel();

    PlayPlan plan_;
    platform::Scene* scene_ = nullptr;
    std::unique_ptr<AppServices> ownServices_;
    AppServices* services_ = nullptr;
    platform::Ref<MainMenuManager> menu_;
    platform::Ref<NotificationManager> notifications_;
    platform::Ref<GameManager> table_;
    platform::Ref<PokerGameManager> poker_;
    platform::Ref<BallsEngine> lotto_;
    platform::Ref<Autoplay> autoplay_;
    platform::Ref<platform::GameObject> menuHistory_;
    platform::Ref<platform::GameObject> settings_;  // the settings panel
    ScriptedPlayer player_;
    SpinWatch watch_;
    ScreenReader reader_;
    platform::Ref<RedBlackManager> redBlack_;  // the overlay the reader watches
    int frame_ = 0;                            // frames begun, for the scripted taps
};

}  // namespace app
