#include "slot/slot_table.h"

#include <string>

#include "doubleup/card_game.h"
#include "i18n/texts.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/ref.h"
#include "slot/autoplay_panel.h"
#include "slot/autospin.h"
#include "slot/column.h"
#include "slot/element.h"
#include "slot/exitscript.h"
#include "slot/game_manager.h"
#include "slot/information_slot_manager.h"
#include "table/ammount_frame_update.h"
#include "table/big_win.h"
#include "table/confirm_panel.h"
#include "table/flip.h"
#include "table/history_page.h"
#include "table/outcome_display.h"
#include "table/shrink.h"
#include "table/table_parts.h"
#include "table/table_texts.h"
#include "table/top_bar.h"
#include "table/ui_parts.h"

namespace {

using platform::Anchor;
using platform::Color;
using platform::GameObject;
using platform::OnPhone;
using platform::Ref;
using platform::Scene;
using platform::Vec2;
using platform::Vec3;
using table_ui::AddShrink;
using table_ui::kPhoneCaption;
using table_ui::Label;
using table_ui::Node;
using table_ui::Picture;
using table_ui::PictureButton;
using table_ui::Sound;

// The reel window is drawn at 0.83 so that the top bar and a bottom console with thumb-sized
// buttons fit around it; inside it the reels keep their 270 x 250 grid. The reels are clipped
// to the frame's opening, so the views waiting above it and those scrolling out below it never
// show.
constexpr Vec2 kReelWindowCentre{0, 88};
constexpr float kReelWindowScale = 0.83f;
constexpr float kFrameWidth = 1460;
constexpr float kFrameHalfHeight = 410;
constexpr Vec2 kReelOpening{1400, 760};
constexpr float kReelSpacing = 270;
// Views rest at 550 - 250 i in their reel; this puts views 1..3 on the rows +250, 0, -250.
constexpr float kReelOffsetY = -50;
constexpr int kLineSlots = 20;
// Line badges, in window units: a column each side of the frame, 10 places from the top down.
constexpr float kBadgeSize = 72;
constexpr float kBadgeX = kFrameWidth / 2 + 52;
constexpr float kBadgePitch = 82;
constexpr float kBadgeTop = kFrameHalfHeight - kBadgeSize / 2 - 4;
constexpr Color kReelBack{0.05f, 0.03f, 0.11f, 0.92f};
// The banner that tells a spin's outcome stands over the bottom row of symbols, clear of SPIN.
constexpr table_ui::OutcomePlace kOutcomePlace{{0, -212}, {820, 108}, 50, 34, 1000};
// The quick-spin switch beside PAYS in the window's bottom-left corner; the bet buttons make
// room for it.
constexpr Vec2 kQuickSpinAt{250, 130};
constexpr Vec2 kPhoneQuickSpinAt{300, 130};
constexpr float kBetButtonsX = -420;

// Paytable row columns, in row units: three pictures, then the pays for 3, 4 and 5.
constexpr float kRowPictureX = -560;
float PayColumnX(int k) {
    return 20.0f + 270.0f * static_cast<float>(k);
}

constexpr std::string_view kClickSoundName = "ClickSound";

// The table's click player, under the screen `screen`.
platform::AudioPlayer* ClickPlayer(const GameObject* screen) {
    const GameObject* node = screen != nullptr ? screen->FindChild(kClickSoundName) : nullptr;
    return node != nullptr ? node->GetComponent<platform::AudioPlayer>() : nullptr;
}

// The buttons of the table that click as the menu's do (card picks turn with a sound of their
// own; the paytable's close button is given its click when the page is made).
void AddClicks(GameObject& screen) {
    platform::AudioPlayer* click = ClickPlayer(&screen);
    if (click == nullptr) return;
    table_ui::AddClicks(
        screen, *click,
        {"BetDownButton",  "BetUpButton",      "SpinButton",         "GambleButton",
         "PaytableButton", "PopupCloseButton", "DoubleButton",       "CollectButton",
         "AutoButton",     "StartButton",      "CancelButton",       "HistoryButton",
         "HistoryNext",    "HistoryPrevious",  "HistoryCloseButton", "Choice00",
         "Choice01",       "Choice02",         "Choice03",           "Choice10",
         "Choice11",       "Choice12",         "Choice13",           "Choice20",
         "Choice21",       "Choice22",         "Choice23",           "GetCreditsButton",
         "QuickSpinButton"});
}

GameObject& BuildPaytableRow(Scene& scene, GameObject* parent) {
    GameObject& row = scene.CreateObject("PaytableRow", parent);
    row.size = {1300, 96};
    const char* pictures[] = {"Image", "Image1", "Image2"};
    for (int k = 0; k < 3; ++k) {
        Picture(scene, row, pictures[k], "", {kRowPictureX + 100.0f * static_cast<float>(k), 0},
                {88, 88});
    }
    const char* pays[] = {"Text", "Text1", "Text2"};
    for (int k = 0; k < 3; ++k) {
        Label(scene, row, pays[k], "", {PayColumnX(k), 0}, {220, 80}, 48, table_ui::kGold);
    }
    return row;
}

GameObject& BuildPaytablePage(Scene& scene, GameObject* parent) {
    GameObject& page = scene.CreateObject(std::string(kPaytablePageName), parent);
    page.size = {1920, 1080};
    table_ui::Shade(scene, page);
    GameObject& panel =
        Picture(scene, page, "Panel", "Images/UI/panel", {0, 0}, {1500, 1040}).gameObject();
    Label(scene, panel, "Title", i18n::Live("PAYTABLE"), {0, 445}, {800, 70}, 56, table_ui::kGold);
    // Rows stand 100 units apart in the zone; the zone is drawn at 0.8 to fit all ten.
    constexpr float kZoneScale = 0.8f;
    constexpr float kZoneY = -60;
    OnPhone(Label(scene, panel, "SymbolCaption", i18n::Live("SYMBOLS"),
                  {(kRowPictureX + 100) * kZoneScale, 392}, {300, 40}, 28, table_ui::kCaption)
                .gameObject(),
            {.fontSize = kPhoneCaption});
    const std::string_view captions[] = {i18n::Mark("3 IN A LINE"), i18n::Mark("4 IN A LINE"),
                                         i18n::Mark("5 IN A LINE")};
    for (int k = 0; k < 3; ++k) {
        OnPhone(Label(scene, panel, std::string("PayCaption") + std::to_string(k + 3),
                      i18n::Live(captions[k]), {PayColumnX(k) * kZoneScale, 392}, {220, 40}, 26,
                      table_ui::kCaption)
                    .gameObject(),
                {.fontSize = kPhoneCaption});
    }
    OnPhone(Label(scene, panel, "Footnote",
                  i18n::Live("Pays are multiples of the bet, on each of the 20 lines"), {0, -452},
                  {1200, 40}, 26, table_ui::kCaption, false)
                .gameObject(),
            {.fontSize = kPhoneCaption});
    GameObject& zone = Node(scene, panel, std::string(kPaytableZoneName), {0, kZoneY});
    zone.localScale = {kZoneScale, kZoneScale, 1};
    platform::Button& close = PictureButton(scene, panel, "PaytableCloseButton",
                                            "Images/UI/button_close", {690, 460}, {90, 90});
    close.gameObject().AddComponent<exitscript>();
    if (platform::AudioPlayer* click = ClickPlayer(parent)) table_ui::AddClick(close, *click);
    page.AddComponent<InformationSlotManager>().LineInfoTemplate = "PaytableRow";
    return page;
}

void BuildReels(Scene& scene, GameObject& screen, GameManager& manager) {
    GameObject& window = Node(scene, screen, "ReelWindow", kReelWindowCentre);
    window.localScale = {kReelWindowScale, kReelWindowScale, 1};
    Picture(scene, window, "ReelBack", "", {0, 0}, kReelOpening, kReelBack);
    GameObject& reels = Node(scene, window, "Reels", {0, 0}, kReelOpening);
    reels.clipChildren = true;
    for (int c = 0; c < GameManager::kReels; ++c) {
        GameObject& reelObject =
            Node(scene, reels, "Reel" + std::to_string(c),
                 {(static_cast<float>(c) - 2) * kReelSpacing, kReelOffsetY}, {220, 1000});
        auto& reel = reelObject.AddComponent<Column>();
        reel.stopSound = &reelObject.AddComponent<platform::AudioPlayer>();
        reel.stopSound->clip = scene.resources().LoadClip("Sounds/reel_stop");
        for (int i = 0; i < 4; ++i) {
            const Vec3 rest = Column::RestPosition(i);
            GameObject& view = Picture(scene, reelObject, "Symbol" + std::to_string(i), "",
                                       {rest.x, rest.y}, {220, 220})
                                   .gameObject();
            view.AddComponent<platform::AnimationPlayer>();
            reel.element.emplace_back(&view.AddComponent<Element>());
            AddShrink(view, {0.1f, 0.1f, 0.1f}, {1, 1, 1}, 0, true);
        }
        manager.column.emplace_back(&reel);
    }
    // Below the frame, in window units: the console (the top bar's picture upside down, its gold
    // rim on top), along the window's bottom edge and across its width.
    const float below = (540 + kReelWindowCentre.y) / kReelWindowScale;
    const float tall = below - kFrameHalfHeight + 6;
    GameObject& console =
        Picture(scene, window, "BottomConsole", "Images/UI/top_bar", {0, tall / 2}, {0, tall})
            .gameObject();
    console.anchor = Anchor::Across(0);
    console.localScale = {1, -1, 1};
    Picture(scene, window, "ReelFrame", "Images/UI/reel_frame", {0, 0},
            {kFrameWidth, 2 * kFrameHalfHeight});

    GameObject& lines = Node(scene, window, "Lines", {0, 0});
    auto& pictures = lines.AddComponent<LineManager>();
    for (int k = 0; k < kLineSlots; ++k) {
        pictures.line.push_back(
            scene.resources().LoadSprite("Images/Lines/line_" + std::to_string(k)));
        platform::Image& slot =
            Picture(scene, lines, "LineImage" + std::to_string(k), "", {0, 0}, {1400, 800});
        slot.SetEnabled(false);
        manager.lineImage.emplace_back(&slot);
    }
    manager.lineSprite = pictures.line;

    // A frame for each cell, lit around the symbols of the win on show.
    GameObject& frames = Node(scene, window, "SymbolFrames", {0, 0});
    for (int c = 0; c < GameManager::kReels; ++c) {
        for (int r = 0; r < 3; ++r) {
            platform::Image& frame = Picture(
                scene, frames, "SymbolFrame" + std::to_string(c) + std::to_string(r),
                "Images/UI/symbol_frame",
                {(static_cast<float>(c) - 2) * kReelSpacing, 250.0f - 250.0f * r}, {250, 250});
            frame.raycastTarget = false;
            frame.gameObject().SetActive(false);
            manager.symbolFrame.emplace_back(&frame.gameObject());
        }
    }

    // One place per line beside the frame, lines 1 to 10 down the left side and 11 to 20 down
    // the right: every winning line's number shows, however many start on the same row.
    GameObject& badges = Node(scene, window, "LineBadges", {0, 0});
    constexpr int kPerSide = kLineSlots / 2;
    for (int line = 0; line < kLineSlots; ++line) {
        const float side = line < kPerSide ? -1.0f : 1.0f;
        const float place = static_cast<float>(line % kPerSide);
        GameObject& badge =
            Picture(scene, badges, "LineBadge" + std::to_string(line),
                    "Images/Lines/badge_" + std::to_string(line),
                    {side * kBadgeX, kBadgeTop - kBadgePitch * place}, {kBadgeSize, kBadgeSize})
                .gameObject();
        badge.SetActive(false);
        manager.lineBadge.emplace_back(&badge);
    }
}

void BuildBottomRow(Scene& scene, GameObject& screen, GameManager& manager) {
    Ref<GameManager> table(&manager);
    // Along the window's bottom edge, as the console under it is.
    GameObject& row = Node(scene, screen, "BottomRow", {0, 140});
    row.anchor = Anchor::At(platform::window::kBottom);
    // The hint sits under the bet buttons it points at; shown while SPIN is refused.
    table_ui::BuildBetButtons(scene, row, *manager.topBar, "SpinHint", {kBetButtonsX});

    platform::Button& spin = PictureButton(scene, row, std::string(kSpinButtonName),
                                           "Images/UI/button_spin", {0, 0}, {260, 260});
    auto& hold = spin.gameObject().AddComponent<autospin>();
    hold.gameManager = table;
    Ref<autospin> holdRef(&hold);
    const AutoplayPanel& autoplay = BuildAutoplay(scene, screen, row, {225, 0}, manager);
    Ref<Autoplay> autoRef = autoplay.autoplay;
    spin.AddListener([holdRef, autoRef] {
        // While autoplay runs, a tap on SPIN only stops it; the running spin lands normally.
        if (autoRef && autoRef->Running()) {
            autoRef->Stop("SPIN was tapped");
            return;
        }
        if (holdRef) holdRef->Click();
    });
    manager.spinButton = &spin;
    // AUTO dims with SPIN: it could not start a spin either.
    manager.topBar->mainButtons = {&spin};
    if (GameObject* autoButton = row.FindChild(kAutoButtonName))
        manager.topBar->mainButtons.emplace_back(autoButton->GetComponent<platform::Button>());

    platform::Button& gamble = PictureButton(scene, row, "GambleButton", "Images/UI/gamble_off",
                                             {430, 0}, {240, 110}, [table] {
                                                 if (table) table->StartCardGame();
                                             });
    gamble.interactable = false;
    gamble.gameObject().localScale = {0.9f, 0.9f, 1};
    AddShrink(gamble.gameObject(), {0.9f, 0.9f, 1}, {1, 1, 1}, -0.35f, true);
    manager.gamble = &gamble;
    manager.gambleON = scene.resources().LoadSprite("Images/UI/gamble_on");
    manager.gambleOff = scene.resources().LoadSprite("Images/UI/gamble_off");
}

void BuildCardGame(Scene& scene, GameObject& screen, GameManager& manager) {
    GameObject& holder = Node(scene, screen, "CardGame", {0, 0});
    auto& game = holder.AddComponent<CardGame>();
    Ref<CardGame> gameRef(&game);
    game.audioSource = &holder.AddComponent<platform::AudioPlayer>();
    game.winSound = scene.resources().LoadClip("Sounds/win");
    game.loseSound = scene.resources().LoadClip("Sounds/lose");
    game.collectSound = scene.resources().LoadClip("Sounds/collect");
    game.turnSource = &Sound(scene, holder, "CardTurnSound", "");
    game.turnSound = scene.resources().LoadClip("Sounds/card_turn");
    game.gameManager = Ref<GambleTable>(&manager);

    GameObject& panel = Node(scene, holder, "CardGamePanel", {0, 0}, {1920, 1080});
    table_ui::Shade(scene, panel);
    Picture(scene, panel, "Panel", "Images/UI/panel", {0, 0}, {1600, 880});
    Label(scene, panel, "Title", i18n::Live("DOUBLE UP"), {0, 370}, {800, 70}, 56, table_ui::kGold);

    const auto box = [&](const char* name, float x) -> platform::Text& {
        GameObject& back = Picture(scene, panel, std::string(name) + "Box", "Images/UI/label_box",
                                   {x, 280}, {300, 90})
                               .gameObject();
        platform::Text& label = Label(scene, back, name, "", {0, 0}, {300, 90}, 30);
        OnPhone(label.gameObject(), {.fontSize = kPhoneCaption});
        return label;
    };
    game.betUI = &box("BetLabel", -450);
    game.doubleToUI = &box("DoubleToLabel", 0);
    game.bankUI = &box("BankLabel", 450);

    game.pickHint =
        &Label(scene, panel, "PickHint", i18n::Live("PICK A CARD HIGHER THAN THE DEALER'S"),
               {195, 175}, {1000, 40}, 28, table_ui::kCaption)
             .gameObject();
    OnPhone(*game.pickHint, {.fontSize = kPhoneCaption});
    // In the hint's place once a picked card shows its face.
    game.outcome = &table_ui::BuildOutcomeDisplay(scene, panel, {{195, 182}, {1000, 90}, 40, 32});
    game.outcome->round = "Double-up";
    for (int k = 0; k < 5; ++k) {
        const float x = k == 0 ? -560.0f : -180.0f + 250.0f * static_cast<float>(k - 1);
        GameObject& slot = Node(scene, panel, "CardSlot" + std::to_string(k), {x, -10}, {200, 290});
        slot.AddComponent<Flip>();
        // The turned picture is the slot's second child.
        OnPhone(Label(scene, slot, "Caption", k == 0 ? i18n::Live("DEALER") : platform::Words{},
                      {0, -175}, {220, 40}, 28, table_ui::kCaption)
                    .gameObject(),
                {.fontSize = kPhoneCaption});
        std::function<void()> pick;
        if (k > 0) {
            pick = [gameRef, k] {
                if (gameRef) gameRef->SelectCard(k);
            };
        }
        game.cardButtons[static_cast<std::size_t>(k)] = &PictureButton(
            scene, slot, "Card" + std::to_string(k), "Images/Cards/back", {0, 0}, {200, 290}, pick);
        if (k > 0) {
            GameObject& mark =
                Picture(scene, slot, "PickMark", "Images/UI/card_glow", {0, 0}, {260, 350})
                    .gameObject();
            mark.GetComponent<platform::Image>()->raycastTarget = false;
            mark.SetActive(false);
            game.pickMarks[static_cast<std::size_t>(k)] = &mark;
        }
    }
    game.doubleButton = &PictureButton(scene, panel, "DoubleButton", "Images/UI/button_double",
                                       {-150, -320}, {240, 110}, [gameRef] {
                                           if (gameRef) gameRef->Double();
                                       });
    game.collectButton = &PictureButton(scene, panel, "CollectButton", "Images/UI/button_collect",
                                        {150, -320}, {240, 110}, [gameRef] {
                                            if (gameRef) gameRef->Collect();
                                        });
    game.game = &panel;
    panel.SetActive(false);
    manager.cardGame = &game;
}

void BuildPaytableButton(Scene& scene, GameObject& screen) {
    Ref<GameObject> screenRef(&screen);
    Scene* scenePtr = &scene;
    GameObject* row = screen.FindChild("BottomRow");
    // In the window's bottom-left corner, as the shell's help button is in the right one.
    platform::Button& button =
        PictureButton(scene, row != nullptr ? *row : screen, "PaytableButton",
                      "Images/UI/button_pays", {110, 130}, {100, 100}, [scenePtr, screenRef] {
                          if (!screenRef) return;
                          // The close button destroys the page; a fresh one is made on the next
                          // open.
                          GameObject* page = screenRef->FindChild(kPaytablePageName);
                          if (page == nullptr)
                              page = &scenePtr->Instantiate(kPaytablePageName, screenRef.get());
                          page->SetActive(true);
                      });
    button.gameObject().anchor = Anchor::At(platform::window::kBottomLeft);
    OnPhone(Label(scene, button.gameObject(), "Caption", i18n::Live("PAYS"), {0, -72}, {160, 36},
                  26, table_ui::kCaption)
                .gameObject(),
            {.fontSize = kPhoneCaption});
}

void BuildQuickSpin(Scene& scene, GameObject& screen, GameManager& manager) {
    Ref<GameManager> table(&manager);
    GameObject* row = screen.FindChild("BottomRow");
    platform::Button& button =
        PictureButton(scene, row != nullptr ? *row : screen, "QuickSpinButton",
                      "Images/UI/button_quick_off", kQuickSpinAt, {100, 100}, [table] {
                          if (table) table->ToggleQuickSpin();
                      });
    button.gameObject().anchor = Anchor::At(platform::window::kBottomLeft);
    // A phone's captions are wider: this one keeps clear of PAYS's.
    OnPhone(button.gameObject(), {.position = kPhoneQuickSpinAt});
    // Its caption says whether it is on, as its colour does.
    platform::Text& caption = Label(
        scene, button.gameObject(), "Caption", [] { return table_texts::QuickSpin(false); },
        {0, -72}, {180, 36}, 26, table_ui::kCaption);
    OnPhone(caption.gameObject(), {.fontSize = kPhoneCaption});
    manager.quickSpinLabel = &caption;
    manager.quickSpinButton = &button;
    manager.quickSpinOn = scene.resources().LoadSprite("Images/UI/button_quick_on");
    manager.quickSpinOff = scene.resources().LoadSprite("Images/UI/button_quick_off");
    manager.ShowQuickSpin();
}

}  // namespace

GameObject& BuildSlotTable(Scene& scene, GameObject& parent) {
    scene.RegisterPrefab("PaytableRow", [](Scene& s, GameObject* p) -> GameObject& {
        return BuildPaytableRow(s, p);
    });
    scene.RegisterPrefab(
        std::string(kPaytablePageName),
        [](Scene& s, GameObject* p) -> GameObject& { return BuildPaytablePage(s, p); });

    GameObject& screen = Picture(scene, parent, std::string(kSlotTableName),
                                 "Images/Backgrounds/slot", {0, 0}, {1920, 1080})
                             .gameObject();
    screen.anchor = Anchor::Cover();
    GameObject& managerObject = Node(scene, screen, std::string(kGameManagerName), {0, 0});
    auto& manager = managerObject.AddComponent<GameManager>();
    manager.spinSoundSource = &Sound(scene, managerObject, "SpinSound", "Sounds/spin");
    manager.winSoundSource = &Sound(scene, managerObject, "WinSound", "Sounds/win");
    Sound(scene, managerObject, std::string(kClickSoundName), "Sounds/click");

    BuildReels(scene, screen, manager);
    manager.outcome = &table_ui::BuildOutcomeDisplay(scene, screen, kOutcomePlace);
    manager.outcome->round = "Spin";
    manager.topBar = &table_ui::BuildTopBar(scene, screen, manager);
    BuildBottomRow(scene, screen, manager);
    BuildPaytableButton(scene, screen);
    BuildQuickSpin(scene, screen, manager);
    table_ui::BuildLevelUpPopup(scene, screen, *manager.topBar);
    BuildCardGame(scene, screen, manager);
    manager.bigWin = &table_ui::BuildBigWin(scene, screen);
    manager.outcome->bigWin = manager.bigWin;
    if (GameObject* row = screen.FindChild("BottomRow")) {
        table_ui::BuildTableHistory(scene, screen, *row);
    }
    AddClicks(screen);
    scene.Instantiate(kPaytablePageName, &screen).SetActive(false);
    manager.confirmPanel = &BuildConfirmPanel(scene, screen);
    return screen;
}
