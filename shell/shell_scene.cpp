#include "shell/shell_scene.h"

#include <algorithm>

#include "platform/audio.h"
#include "platform/ui.h"
#include "shell/audio_manager.h"
#include "shell/help_texts.h"
#include "shell/info_panel.h"
#include "shell/main_menu_manager.h"
#include "shell/notification_manager.h"
#include "shell/notification_popup.h"
#include "shell/pre_loader.h"
#include "shell/session_reminder.h"
#include "shell/settings_panel.h"
#include "shell/table_loading.h"
#include "shell/turn_hint.h"
#include "table/history_page.h"
#include "table/session_clock.h"
#include "table/table_texts.h"
#include "table/ui_parts.h"

namespace shell {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Scene;
using platform::Vec2;

using platform::Anchor;
using table_ui::kPhoneCaption;
namespace window = platform::window;

GameObject& Place(Scene& scene, GameObject& parent, std::string name, Vec2 at, Vec2 size) {
    GameObject& object = scene.CreateObject(std::move(name), &parent);
    object.localPosition = {at.x, at.y, 0.0f};
    object.size = size;
    return object;
}

platform::Image& AddPicture(Scene& scene, GameObject& object, std::string_view sprite) {
    auto& image = object.AddComponent<platform::Image>();
    image.sprite = scene.resources().LoadSprite(sprite);
    return image;
}

platform::Text& AddLabel(GameObject& object, platform::Words words, int fontSize, bool bold = false,
                         Color color = {}) {
    auto& label = object.AddComponent<platform::Text>();
    label.Say(std::move(words));
    label.fontSize = fontSize;
    label.bold = bold;
    label.color = color;
    return label;
}

// Line `index` of a help page's body (from 0), "" past its end.
std::string HelpLine(std::string_view body, int index) {
    for (int k = 0; k < index; ++k) {
        const std::size_t end = body.find('\n');
        if (end == std::string_view::npos) return {};
        body.remove_prefix(end + 1);
    }
    return std::string(body.substr(0, body.find('\n')));
}

// A picture button that clicks (through the audio manager) and then does `action`.
platform::Button& AddButton(Scene& scene, GameObject& object, std::string_view sprite,
                            AudioManager& audio, std::function<void()> action) {
    AddPicture(scene, object, sprite);
    auto& button = object.AddComponent<platform::Button>();
    platform::Ref<AudioManager> clicker(&audio);
    button.AddListener([clicker] {
        if (clicker) clicker->PlayClickSound();
    });
    button.AddListener(std::move(action));
    return button;
}

// The caption of the lowest button in the window's right edge, on its left: there is no room
// beneath it.
void SideCaption(GameObject& button, platform::Words text) {
    GameObject& caption = Place(button.scene(), button, "Caption", {-130, 0}, {140, 36});
    AddLabel(caption, std::move(text), 26, true, {0.8f, 0.86f, 1.0f, 1.0f}).alignment =
        platform::Text::Align::Right;
    platform::OnPhone(caption, {.fontSize = kPhoneCaption});
}

GameObject& BuildMenuScreen(Scene& scene, GameObject& root) {
    GameObject& menu = Place(scene, root, "MainMenu", {0, 0}, {1920, 1080});
    AddPicture(scene, menu, "Images/Backgrounds/menu");
    menu.anchor = Anchor::Cover();
    AddLabel(Place(scene, menu, "Title", {0, 400}, {1400, 140}), i18n::Live("CASINO"), 110, true,
             {1.0f, 0.84f, 0.3f, 1.0f});
    AddLabel(Place(scene, menu, "Subtitle", {0, 310}, {1400, 60}),
             i18n::Live("Play for fun with virtual credits"), 36);
    return menu;
}

// The help panel: a dimmed backdrop that also keeps presses off the screen beneath, the
// panel, one page per screen and a close button.
GameObject& BuildInfoPanel(Scene& scene, GameObject& root, AudioManager& audio, InfoPanel*& info) {
    GameObject& panel = Place(scene, root, "InfoPanel", {0, 0}, {1920, 1080});
    panel.anchor = Anchor::Cover();
    panel.SetActive(false);
    info = &panel.AddComponent<InfoPanel>();
    platform::Ref<InfoPanel> owner(info);
    const auto close = [owner] {
        if (owner) owner->Quit();
    };
    // A press beside the panel closes it too, and never reaches the screen beneath.
    auto& dim = panel.AddComponent<platform::Image>();
    dim.color = {0.0f, 0.0f, 0.0f, 0.65f};
    panel.AddComponent<platform::Button>().AddListener(close);

    GameObject& card = Place(scene, panel, "Panel", {0, 0}, {1560, 860});
    AddPicture(scene, card, "Images/UI/panel");
    card.AddComponent<platform::Button>();  // a press on the panel itself keeps it open
    for (int p = 0; p < kHelpPageCount; ++p) {
        const HelpPage help = HelpPageAt(p);
        GameObject& page = Place(scene, card, "InfoPage" + std::to_string(p), {0, 0}, {1500, 800});
        page.SetActive(false);
        AddLabel(Place(scene, page, "Title", {0, 330}, {1400, 80}),
                 [p] { return HelpPageAt(p).title; }, 60, true, {1.0f, 0.84f, 0.3f, 1.0f});
        // The lines share the room between the title and the hint, at most 62 apart. A
        // translation keeps the page's lines, so each line's label says the same line of it in
        // any language.
        const auto gaps = static_cast<float>(std::count(help.body.begin(), help.body.end(), '\n'));
        const float step = gaps > 0 ? std::min(62.0f, 526.0f / gaps) : 62.0f;
        const int lines = static_cast<int>(gaps) + 1;
        float y = 220.0f;
        for (int line = 0; line < lines; ++line, y -= step) {
            auto& text = AddLabel(
                Place(scene, page, "Line" + std::to_string(line), {0, y}, {1400, 56}),
                [p, line] { return HelpLine(HelpPageAt(p).body, line); }, 34);
            text.alignment = platform::Text::Align::Left;
            text.shrinkToFit = true;  // a long line keeps clear of the panel's frame
        }
        GameObject& hint = Place(scene, page, "Hint", {0, -360}, {1400, 40});
        AddLabel(hint, i18n::Live("Tap outside the panel to close it"), 26, false,
                 {0.8f, 0.86f, 1.0f, 1.0f});
        platform::OnPhone(hint, {.fontSize = kPhoneCaption});
        info->pages.emplace_back(&page);
    }
    AddButton(scene, Place(scene, card, "Close", {720, 370}, {90, 90}), "Images/UI/button_close",
              audio, close);
    return panel;
}

// The panel over the menu while a table's files are on their way: its name and a bar. A press
// beside the panel stays in the menu.
TableLoading& BuildTableLoading(Scene& scene, GameObject& root, MainMenuManager& menu,
                                const std::vector<GameScreen>& games) {
    GameObject& panel = Place(scene, root, "TableLoading", {0, 0}, {1920, 1080});
    panel.anchor = Anchor::Cover();
    panel.SetActive(false);
    auto& loading = panel.AddComponent<TableLoading>();
    loading.menu = &menu;
    for (const GameScreen& game : games) {
        loading.arrived.push_back(game.filesArrived);
        loading.names.push_back(game.title);
    }
    auto& dim = panel.AddComponent<platform::Image>();
    dim.color = {0.0f, 0.0f, 0.0f, 0.65f};
    platform::Ref<TableLoading> owner(&loading);
    panel.AddComponent<platform::Button>().AddListener([owner] {
        if (owner) owner->Cancel();
    });
    GameObject& card = Place(scene, panel, "Panel", {0, 0}, {900, 360});
    AddPicture(scene, card, "Images/UI/panel");
    card.AddComponent<platform::Button>();  // a press on the panel itself waits on
    loading.title = &AddLabel(Place(scene, card, "Title", {0, 70}, {800, 80}),
                              i18n::Live("Loading..."), 52, true, {1.0f, 0.84f, 0.3f, 1.0f});
    constexpr float kBarWidth = 640;
    GameObject& track = Place(scene, card, "Track", {0, -40}, {kBarWidth, 30});
    track.AddComponent<platform::Image>().color = {0.2f, 0.2f, 0.2f, 1.0f};
    GameObject& bar = Place(scene, track, "Bar", {0, 0}, {0, 30});
    bar.AddComponent<platform::Image>().color = {0.96f, 0.84f, 0.49f, 1.0f};
    loading.bar = &bar;
    loading.barWidth = kBarWidth;
    GameObject& hint = Place(scene, card, "Hint", {0, -120}, {800, 40});
    AddLabel(hint, i18n::Live("Tap outside to stay in the menu"), 26, false,
             {0.8f, 0.86f, 1.0f, 1.0f});
    platform::OnPhone(hint, {.fontSize = kPhoneCaption});
    return loading;
}

}  // namespace

Shell BuildShell(Scene& scene, GameObject& root, const std::vector<GameScreen>& games,
                 platform::BannerAds* ads) {
    scene.RegisterPrefab("PreLoader", [](Scene& s, GameObject* parent) -> GameObject& {
        GameObject& object = s.CreateObject("PreLoader", parent);
        object.AddComponent<PreLoader>();
        return object;
    });

    GameObject& menuScreen = BuildMenuScreen(scene, root);

    // The shell's components and players; the players come first so the audio manager can
    // point at them.
    GameObject& shellObject = scene.CreateObject("Shell", &root);
    std::vector<platform::Ref<platform::AudioPlayer>> players;
    for (const char* name : {"EffectPlayer", "BonusPlayer", "ClickPlayer", "MusicPlayer"}) {
        players.emplace_back(
            &scene.CreateObject(name, &shellObject).AddComponent<platform::AudioPlayer>());
    }
    auto& audio = shellObject.AddComponent<AudioManager>();
    audio.audioPlayers = players;
    audio.click = scene.resources().LoadClip("Sounds/click");
    audio.active = scene.resources().LoadSprite("Images/UI/sound_on");
    audio.inactive = scene.resources().LoadSprite("Images/UI/sound_off");
    audio.menuMusic = scene.resources().LoadClip("Music/menu");
    audio.gameMusic = scene.resources().LoadClip("Music/game");
    platform::AudioPlayer& music = *players[AudioManager::kMusicPlayer];
    music.clip = audio.menuMusic;
    music.loop = true;
    music.volume = AudioManager::kMenuMusicVolume;
    music.Play();

    auto& menu = shellObject.AddComponent<MainMenuManager>();
    menu.menuScreen = &menuScreen;
    menu.audioManager = &audio;
    menu.adManager = ads;
    platform::Ref<MainMenuManager> menuRef(&menu);

    // The carousel: one card per built game, exactly one visible; arrows only when there is
    // somewhere to go.
    GameObject& gamesRoot = scene.CreateObject("Games", &root);
    for (std::size_t i = 0; i < games.size(); ++i) {
        const GameScreen& game = games[i];
        GameObject* screen = nullptr;
        if (game.build) {
            screen = &game.build(scene, gamesRoot);
        } else {
            screen = &Place(scene, gamesRoot, game.title + " (not built)", {0, 0}, {1920, 1080});
            screen->anchor = Anchor::Cover();
            screen->tag = MainMenuManager::kPlaceholderTag;
        }
        screen->SetActive(false);
        menu.games.emplace_back(screen);
        if (!game.build) continue;

        const bool first = menu.buttons.empty();
        GameObject& card =
            Place(scene, menuScreen, "GameButton" + std::to_string(i), {0, -10}, {560, 420});
        const auto id = static_cast<std::int32_t>(i);
        AddButton(scene, card, game.cardSprite, audio, [menuRef, id] {
            if (menuRef) menuRef->LoadGame(id);
        });
        AddLabel(Place(scene, card, "Name", {0, -270}, {560, 70}), i18n::Live(game.title), 48,
                 true);
        card.SetActive(first);
        menu.buttons.emplace_back(&card);
    }
    if (menu.buttons.size() > 1) {
        for (const auto& [name, sprite, x, step] :
             {std::tuple{"ArrowLeft", "Images/UI/arrow_left", -430.0f, -1},
              std::tuple{"ArrowRight", "Images/UI/arrow_right", 430.0f, 1}}) {
            const std::int32_t offset = step;
            AddButton(scene, Place(scene, menuScreen, name, {x, -10}, {120, 160}), sprite, audio,
                      [menuRef, offset] {
                          if (menuRef) menuRef->ChangeGameMenuButton(offset);
                      });
        }
    }
    // Over every screen, in the window's corners: back to the menu (only while a game is open)
    // top left, left of the tables' top bar; help and sound bottom right, right of their bottom
    // rows.
    GameObject& bar = scene.CreateObject("ShellBar", &root);
    GameObject& quit = Place(scene, bar, "QuitButton", {100, -55}, {110, 110});
    quit.anchor = Anchor::At(window::kTopLeft);
    AddButton(scene, quit, "Images/UI/button_menu", audio, [menuRef] {
        if (menuRef) menuRef->LeaveGame();
    });
    quit.SetActive(false);
    menu.quitButton = &quit;
    // Help stands over the sound switch at the right edge, clear of the panels that games open
    // over their screens (up to 1600 units wide).
    GameObject& help = Place(scene, bar, "InfoButton", {-100, 218}, {100, 100});
    help.anchor = Anchor::At(window::kBottomRight);
    AddButton(scene, help, "Images/UI/button_info", audio, [menuRef] {
        if (menuRef) menuRef->ShowInfo();
    });
    // The slot table has an info button of its own (the paytable): say which one this is.
    GameObject& helpCaption = Place(scene, help, "Caption", {0, -72}, {160, 36});
    AddLabel(helpCaption, i18n::Live("HELP"), 26, true, {0.8f, 0.86f, 1.0f, 1.0f});
    platform::OnPhone(helpCaption, {.fontSize = kPhoneCaption});
    platform::Ref<AudioManager> audioRef(&audio);
    GameObject& sound = Place(scene, bar, "SoundButton", {-100, 62}, {100, 100});
    sound.anchor = Anchor::At(window::kBottomRight);
    auto& soundSwitch = AddButton(scene, sound, "Images/UI/sound_on", audio, [audioRef] {
        if (audioRef) audioRef->ChangeAudioMode();
    });
    audio.audioButton = &soundSwitch;
    SideCaption(sound, [] { return table_texts::Sound(); });

    // The menu's own way to the round history (each game has one on its table), top right:
    // the services keep the bottom left and the banner the bottom.
    // Its page hangs at the root so that it can stand over the banner; it closes with the menu.
    HistoryPage& history =
        table_ui::BuildHistory(scene, root, menuScreen, {-110, -85}, Anchor::At(window::kTopRight));
    history.shownWith = &menuScreen;
    if (GameObject* button = menuScreen.FindChild(kHistoryButtonName)) {
        platform::Ref<AudioManager> clicker(&audio);
        button->GetComponent<platform::Button>()->AddListener([clicker] {
            if (clicker) clicker->PlayClickSound();
        });
    }

    InfoPanel* info = nullptr;
    menu.infoPanel = &BuildInfoPanel(scene, root, audio, info);
    info->menu = &menu;
    menu.tableLoading = &BuildTableLoading(scene, root, menu, games);
    GameObject& settings = BuildSettings(scene, root, bar, audio, menu);
    // Last: the hourly reminder shows over everything.
    SessionClock& clock = BuildSessionReminder(scene, root, menu);
    shellObject.AddComponent<SettingsEffects>().clock = &clock;
    // Over all of it, while the window stands upright.
    BuildTurnHint(scene);
    platform::GameObject& reminder = *root.FindChild(kSessionReminderName);
    return {menu, audio, *info, clock, history.gameObject(), settings, reminder};
}

NotificationManager& BuildNotifications(Scene& scene, GameObject& root,
                                        const NotificationSetup& setup) {
    RegisterNotificationTemplate(scene);
    auto& notifications =
        scene.CreateObject("NotificationManager", &root).AddComponent<NotificationManager>();
    notifications.notificationTemplate = kNotificationTemplate;
    notifications.uiRoot = &root;
    notifications.http = setup.http;
    notifications.leaderboard = setup.leaderboard;
    if (!setup.timeService.empty()) notifications.timeService = setup.timeService;
    return notifications;
}

}  // namespace shell
