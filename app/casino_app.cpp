#include "app/casino_app.h"

#include "app/start_language.h"
#include "doubleup/red_black_manager.h"
#include "i18n/texts.h"
#include "lotto/balls_engine.h"
#include "lotto/lotto_table.h"
#include "platform/log.h"
#include "platform/open_url.h"
#include "platform/resources.h"
#include "poker/poker_game_manager.h"
#include "poker/poker_table.h"
#include "profile/user.h"
#include "services/services_scene.h"
#include "services/shop_manager.h"
#include "shell/main_menu_manager.h"
#include "shell/notification_manager.h"
#include "shell/shell_scene.h"
#include "shell/table_loading.h"
#include "slot/autoplay_panel.h"
#include "slot/game_manager.h"
#include "slot/slot_table.h"
#include "table/history_page.h"
#include "table/language_follower.h"
#include "table/session_clock.h"
#include "table/table_texts.h"

namespace app {
namespace {

// The first object called `name` that is shown: the menu and each table have a HISTORY
// button of the same name, only one of them on screen.
const platform::GameObject* FindShown(const platform::GameObject& root, std::string_view name) {
    // A hidden object ends the search of its whole branch, so a shown child of a hidden screen is
    // not found. The search is depth first, a parent before its children.
    if (!root.activeSelf()) return nullptr;
    if (root.name() == name) return &root;
    for (int i = 0; i < root.childCount(); ++i) {
        if (const platform::GameObject* found = FindShown(*root.GetChild(i), name)) return found;
    }
    return nullptr;
}

}  // namespace

namespace {
// Both numbers index the games list in Build and must change with its order.
constexpr std::int32_t kPokerGame = 1;  // its place in the menu
constexpr std::int32_t kLottoGame = 2;
}  // namespace

CasinoApp::CasinoApp(PlayPlan plan) : plan_(std::move(plan)) {}

void CasinoApp::Build(platform::Scene& scene) {
    scene_ = &scene;
    if (!plan_.assetDir.empty()) scene.resources().SetAssetRoot(plan_.assetDir);
    if (!plan_.liveOverrides) scene.resources().SetOverrideRoot({});
    if (services_ == nullptr) {
        ownServices_ = std::make_unique<AppServices>(User::GetInstance().Store(), nullptr);
        services_ = ownServices_.get();
    }
    platform::GameObject& root = scene.canvas().gameObject();
    // The settings file's defaults, under the player's choices in the save.
    PlayerSettings& settings = User::GetInstance().Settings();
    settings.SetDefaults(plan_.playerDefaults);
    // Spoken from the first text built: --lang, else the player's choice (the save's, else the
    // settings file's), else the system's. The follower keeps the scene in the language after.
    SpeakAtStart(plan_.language, settings.Current().language, scene.resources());
    root.AddComponent<table_ui::LanguageFollower>();

    // Menu order decides each game's CurrentSlotId: the slot table must be game 0.
    std::vector<shell::GameScreen> games{
        {std::string(i18n::Mark("Fruit Slot")), "Images/UI/game_slot",
         [](platform::Scene& s, platform::GameObject& parent) -> platform::GameObject& {
             return BuildSlotTable(s, parent);
         }},
        {std::string(i18n::Mark("Poker")), "Images/UI/game_poker",
         [](platform::Scene& s, platform::GameObject& parent) -> platform::GameObject& {
             return BuildPokerTable(s, parent);
         }},
        {std::string(i18n::Mark("Lotto")), "Images/UI/game_lotto",
         [](platform::Scene& s, platform::GameObject& parent) -> platform::GameObject& {
             return BuildLottoTable(s, parent);
         }},
    };
    if (plan_.filesArrived) {
        const char* const parts[] = {"slot", "poker", "lotto"};  // as the page names them
        for (std::size_t i = 0; i < games.size() && i < std::size(parts); ++i) {
            games[i].filesArrived = [arrived = plan_.filesArrived, part = parts[i]] {
                return arrived(part);
            };
        }
    }
    shell::Shell shell = shell::BuildShell(scene, root, games, nullptr);
    AppServices& services = *services_;
    services::Services built = services::BuildServices(
        scene, root, shell.menu, shell.audio,
        {services.store, services.ads, services.leaderboard, services.queue,
         [](const std::string& url) { return platform::OpenInBrowser(url); }, plan_.adsAppId,
         plan_.adsBannerId, plan_.adsRewardedId});
    services.store.Attach(scene, built.overlay);
    services.ads.Attach(scene, built.overlay);
    services.leaderboard.Attach(scene, built.overlay);
    notifications_ = &shell::BuildNotifications(
        scene, root, {services.http.get(), &services.leaderboard, plan_.timeService});
    // A purchase says what it added, over whatever the player is on.
    platform::Ref<NotificationManager> notes = notifications_;
    built.shop.announce = [notes](const std::string& text) {
        if (notes) notes->ShowNotification(text, table_texts::StoreTitle());
    };
    menu_ = &shell.menu;
    settings_ = &shell.settings;
    // Over the services' banner and popups too.
    for (platform::GameObject* top : {&shell.historyPage, &shell.menu.tableLoading->gameObject(),
                                      &shell.settings, &shell.reminder})
        top->SetSiblingIndex(root.childCount());
    menuHistory_ = &shell.historyPage;
    if (platform::GameObject* slot = scene.Find(kGameManagerName))
        table_ = slot->GetComponent<GameManager>();
    if (platform::GameObject* button = scene.Find(kAutoButtonName))
        autoplay_ = button->GetComponent<Autoplay>();
    if (const auto found = scene.FindObjectsOfType<PokerGameManager>(true); !found.empty()) {
        poker_ = found.front();
    }
    if (platform::GameObject* lotto = scene.Find(BallsEngine::kName))
        lotto_ = lotto->GetComponent<BallsEngine>();
    player_.WatchReminder(shell.reminder);
    if (plan_.spins > 0) {
        player_.Play(std::make_unique<SlotStrategy>(table_), plan_.spins);
    } else if (plan_.deals.deals > 0) {
        player_.Play(std::make_unique<PokerStrategy>(poker_, plan_.deals), plan_.deals.deals);
    } else if (!plan_.picks.empty()) {
        player_.Play(std::make_unique<LottoStrategy>(lotto_, plan_.picks), plan_.plays);
    } else if (plan_.autoplay.spins > 0) {
        player_.Play(std::make_unique<AutoplayStrategy>(table_, autoplay_, plan_.autoplay), 0);
    }
    // As the carousel cards and the store button do.
    if (plan_.openSlot) shell.menu.LoadGame(0);
    if (plan_.openPoker) shell.menu.LoadGame(kPokerGame);
    if (plan_.openLotto) shell.menu.LoadGame(kLottoGame);
    if (plan_.openStore) shell.menu.SetShop(true);
    reader_.Watch(scene);
}

// Does nothing before Build, so a notice given too early is lost.
void CasinoApp::ShowNotice(const std::string& title, const std::string& text) {
    if (notifications_) notifications_->ShowNotification(text, title);
}

void CasinoApp::Press(Key key) {
    if (scene_ == nullptr || !menu_) return;
    if (key == Key::Escape) {
        if (menu_->tableLoading && menu_->tableLoading->Waiting()) {
            menu_->tableLoading->Cancel();
        } else if (settings_ && settings_->activeSelf()) {
            settings_->SetActive(false);
        } else if (menu_->infoPanel && menu_->infoPanel->activeSelf()) {
            menu_->infoPanel->SetActive(false);
        } else if (menu_->shop && menu_->shop->activeSelf()) {
            menu_->SetShop(false);
        } else if (platform::GameObject* page = OpenPage()) {
            page->SetActive(false);
        } else if (CloseFrontPanel()) {
            // a popup's own close button
        } else if (menu_->currentGameID != -1) {
            menu_->LeaveGame();
        }
        return;
    }
    // Space is the spin or play button, pressed where it is drawn: nothing happens when the
    // table is hidden or something (help, the card game, a popup) covers the button, and a tap
    // on a big win overlay closes it.
    if (table_ && table_->spinButton && table_->gameObject().activeInHierarchy()) {
        TapObject(*scene_, table_->spinButton->gameObject());
    }
    if (poker_ && poker_->dealButton && poker_->gameObject().activeInHierarchy()) {
        TapObject(*scene_, poker_->dealButton->gameObject());
    }
    if (lotto_ && lotto_->playButton && lotto_->playButton->gameObject().activeInHierarchy()) {
        TapObject(*scene_, lotto_->playButton->gameObject());
    }
}

bool CasinoApp::OnKey(const platform::KeyEvent& key) {
    if (scene_ == nullptr || !key.down) return false;
    platform::Focus& focus = scene_->focus();
    const std::string& name = key.key;
    const auto step = [this, &focus](platform::FocusStep to) {
        focus.Step(*scene_, to);
        return true;
    };
    if (name == "Tab")
        return step(key.shift ? platform::FocusStep::Previous : platform::FocusStep::Next);
    if (name == "Up") return step(platform::FocusStep::Up);
    if (name == "Down") return step(platform::FocusStep::Down);
    if (name == "Left") return step(platform::FocusStep::Left);
    if (name == "Right") return step(platform::FocusStep::Right);
    if (key.repeat) return false;
    if (name == "Return" || name == "Keypad Enter") {
        if (!focus.Press(*scene_)) focus.Step(*scene_, platform::FocusStep::Next);
        return true;
    }
    if (name == "Space") {
        if (!focus.Press(*scene_)) Press(Key::Space);
        return true;
    }
    if (name == "Escape") {
        Press(Key::Escape);
        return true;
    }
    return false;
}

bool CasinoApp::CloseFrontPanel() {
    // Only what a tap reaches now is looked at: the panel or popup in front.
    const std::vector<platform::Focusable> front = platform::FocusOrder(*scene_);
    // A big win's overlay goes at a tap anywhere, as its own button.
    for (std::string_view closes : {"Close", "Cancel", "Stay", "BigWinOverlay"}) {
        for (const platform::Focusable& button : front) {
            if (button.button->name().find(closes) == std::string::npos) continue;
            // As the focus presses: the ring, if it shows, stays.
            scene_->InjectPointer(
                {platform::PointerEvent::Type::Down, button.tapAt, platform::Focus::kPointerId});
            scene_->InjectPointer(
                {platform::PointerEvent::Type::Up, button.tapAt, platform::Focus::kPointerId});
            return true;
        }
    }
    return false;
}

platform::GameObject* CasinoApp::OpenPage() const {
    if (!menu_) return nullptr;
    // The pages a player opens over a screen: the history (menu or table), the autoplay panel.
    if (menuHistory_ && menuHistory_->activeSelf()) return menuHistory_.get();
    std::vector<platform::GameObject*> screens{menu_->menuScreen.get()};
    for (const auto& game : menu_->games)
        screens.push_back(game.get());
    for (platform::GameObject* screen : screens) {
        // A page can keep its own active flag while its screen is hidden, so the screen is checked
        // first; otherwise Escape would close a page nobody sees.
        if (screen == nullptr || !screen->activeInHierarchy()) continue;
        // History is looked for before autoplay, so with both open on a screen Escape closes
        // history first.
        for (std::string_view name : {kHistoryPageName, kAutoplayPanelName}) {
            platform::GameObject* page = screen->FindChild(name);
            if (page != nullptr && page->activeSelf()) return page;
        }
    }
    return nullptr;
}

void CasinoApp::BeforeFrame() {
    if (scene_ == nullptr) return;
    player_.BeforeFrame(*scene_);
    // Frames count from 0: a tap at frame 3 is sent on the fourth call after Build. Several taps
    // may share a frame and go out in plan order. A name not shown at that moment is logged and
    // dropped, not tried again on a later frame.
    for (const ScriptedTap& tap : plan_.taps) {
        if (tap.frame != frame_) continue;
        const platform::GameObject* object = FindShown(scene_->canvas().gameObject(), tap.object);
        if (object == nullptr) {
            platform::Log("casino: --tap ", tap.object, "@", tap.frame,
                          ": nothing shown by that name");
            continue;
        }
        TapObject(*scene_, *object);
    }
    // Counted after the taps, so they compare against the current frame.
    ++frame_;
}

void CasinoApp::AfterFrame() {
    watch_.AfterFrame(table_.get());
    if (scene_ == nullptr) return;
    // The red/black overlay is made for each poker win and has an outcome display of its own.
    if (RedBlackManager* overlay = poker_ ? poker_->redBlack() : nullptr;
        overlay != redBlack_.get()) {
        redBlack_ = overlay;
        reader_.Watch(*scene_);
    }
    reader_.AfterFrame(*scene_);
}

bool CasinoApp::spinning() const {
    // The flag is static, so this works even before the slot table is built.
    return GameManager::isSpinning;
}

bool CasinoApp::drawing() const {
    return lotto_ && lotto_->Drawing();
}

}  // namespace app
