#include "slot/slot_table.h"

#include <string>

#include "doubleup/card_game.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/ref.h"
#include "slot/ammount_frame_update.h"
#include "slot/autospin.h"
#include "slot/column.h"
#include "slot/element.h"
#include "slot/exitscript.h"
#include "slot/flip.h"
#include "slot/game_manager.h"
#include "slot/information_slot_manager.h"
#include "slot/shrink.h"
#include "slot/ui_parts.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Ref;
using platform::Scene;
using platform::Vec2;
using platform::Vec3;
using slot_ui::Label;
using slot_ui::Node;
using slot_ui::Picture;
using slot_ui::PictureButton;

// The reel window is drawn at 0.83 so that the top bar and a bottom console with thumb-sized
// buttons fit around it; inside it the reels keep their 270 x 250 grid. Its frame's top edge
// meets the top bar, which hides the views waiting above the window; the console hides the
// ones that scroll out below it.
constexpr Vec2 kReelWindowCentre{0, 88};
constexpr float kReelWindowScale = 0.83f;
constexpr float kFrameWidth = 1460;
constexpr float kFrameHalfHeight = 410;
constexpr float kReelSpacing = 270;
// Views rest at 550 - 250 i in their reel; this puts views 1..3 on the rows +250, 0, -250.
constexpr float kReelOffsetY = -50;
constexpr int kLineSlots = 20;
constexpr int kCounterFrames = 30;  // half a second at 60 frames per second
constexpr Color kTopBarShade{0.12f, 0.05f, 0.22f, 1.0f};
constexpr Color kReelBack{0.05f, 0.03f, 0.11f, 0.92f};

void AddShrink(GameObject& object, Vec3 minScale, Vec3 maxScale, float speed, bool repeatOFF) {
    auto& pulse = object.AddComponent<Shrink>();
    pulse.minScale = minScale;
    pulse.maxScale = maxScale;
    pulse.speed = speed;
    pulse.repeatOFF = repeatOFF;
}

platform::AudioPlayer& Sound(Scene& scene, GameObject& parent, std::string name,
                             std::string_view clip) {
    GameObject& node = Node(scene, parent, std::move(name), {});
    auto& player = node.AddComponent<platform::AudioPlayer>();
    if (!clip.empty()) player.clip = scene.resources().LoadClip(clip);
    return player;
}

// A boxed counter of the top bar: a caption over a number that rolls to its new value.
platform::Text& CounterBox(Scene& scene, GameObject& bar, const std::string& name,
                           std::string caption, Vec2 position, Vec2 size) {
    GameObject& box =
        Picture(scene, bar, name + "Box", "Images/UI/label_box", position, size).gameObject();
    Label(scene, box, name + "Caption", std::move(caption), {0, 24}, {size.x, 30}, 22,
          slot_ui::kCaption);
    platform::Text& value =
        Label(scene, box, name + "Value", "0", {0, -12}, {size.x, 50}, 40, slot_ui::kGold);
    value.gameObject().AddComponent<AmmountFrameUpdate>().animationTotalFrames = kCounterFrames;
    return value;
}

// Paytable row columns, in row units: three pictures, then the pays for 3, 4 and 5.
constexpr float kRowPictureX = -560;
float PayColumnX(int k) {
    return 20.0f + 270.0f * static_cast<float>(k);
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
        Label(scene, row, pays[k], "", {PayColumnX(k), 0}, {220, 80}, 48, slot_ui::kGold);
    }
    return row;
}

GameObject& BuildPaytablePage(Scene& scene, GameObject* parent) {
    GameObject& page = scene.CreateObject(std::string(kPaytablePageName), parent);
    page.size = {1920, 1080};
    Picture(scene, page, "Shade", "", {0, 0}, {1920, 1080}, slot_ui::kShade);
    GameObject& panel =
        Picture(scene, page, "Panel", "Images/UI/panel", {0, 0}, {1500, 1040}).gameObject();
    Label(scene, panel, "Title", "PAYTABLE", {0, 445}, {800, 70}, 56, slot_ui::kGold);
    // Rows stand 100 units apart in the zone; the zone is drawn at 0.8 to fit all ten.
    constexpr float kZoneScale = 0.8f;
    constexpr float kZoneY = -60;
    Label(scene, panel, "SymbolCaption", "SYMBOLS", {(kRowPictureX + 100) * kZoneScale, 392},
          {300, 40}, 28, slot_ui::kCaption);
    const char* captions[] = {"3 IN A LINE", "4 IN A LINE", "5 IN A LINE"};
    for (int k = 0; k < 3; ++k) {
        Label(scene, panel, std::string("PayCaption") + std::to_string(k + 3), captions[k],
              {PayColumnX(k) * kZoneScale, 392}, {220, 40}, 26, slot_ui::kCaption);
    }
    Label(scene, panel, "Footnote", "Pays are multiples of the bet, on each of the 20 lines",
          {0, -452}, {1200, 40}, 26, slot_ui::kCaption, false);
    GameObject& zone = Node(scene, panel, std::string(kPaytableZoneName), {0, kZoneY});
    zone.localScale = {kZoneScale, kZoneScale, 1};
    platform::Button& close = PictureButton(scene, panel, "PaytableCloseButton",
                                            "Images/UI/button_close", {690, 460}, {90, 90});
    close.gameObject().AddComponent<exitscript>();
    page.AddComponent<InformationSlotManager>().LineInfoTemplate = "PaytableRow";
    return page;
}

void BuildReels(Scene& scene, GameObject& screen, GameManager& manager) {
    GameObject& window = Node(scene, screen, "ReelWindow", kReelWindowCentre);
    window.localScale = {kReelWindowScale, kReelWindowScale, 1};
    Picture(scene, window, "ReelBack", "", {0, 0}, {1400, 760}, kReelBack);
    GameObject& reels = Node(scene, window, "Reels", {0, 0});
    for (int c = 0; c < GameManager::kReels; ++c) {
        GameObject& reelObject =
            Node(scene, reels, "Reel" + std::to_string(c),
                 {(static_cast<float>(c) - 2) * kReelSpacing, kReelOffsetY}, {220, 1000});
        auto& reel = reelObject.AddComponent<Column>();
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
    // Between the frame and the screen edges, in window units: above it the band under the top
    // bar, below it the console (the top bar's picture upside down, its gold rim on top).
    const float above = (540 - kReelWindowCentre.y) / kReelWindowScale;
    const float below = (540 + kReelWindowCentre.y) / kReelWindowScale;
    const float wide = 1920 / kReelWindowScale;
    Picture(scene, window, "ReelMaskTop", "", {0, (above + kFrameHalfHeight - 10) / 2},
            {kFrameWidth, above - kFrameHalfHeight + 10}, kTopBarShade);
    GameObject& console =
        Picture(scene, window, "BottomConsole", "Images/UI/top_bar",
                {0, -(below + kFrameHalfHeight - 6) / 2}, {wide, below - kFrameHalfHeight + 6})
            .gameObject();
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
}

void BuildTopBar(Scene& scene, GameObject& screen, GameManager& manager) {
    GameObject& bar =
        Picture(scene, screen, "TopBar", "Images/UI/top_bar", {0, 485}, {1920, 110}).gameObject();
    manager.budget = &CounterBox(scene, bar, "Budget", "BUDGET", {-520, 0}, {300, 90});
    manager.currentBet = &CounterBox(scene, bar, "Bet", "BET", {-190, 0}, {300, 90});
    manager.totalWon = &CounterBox(scene, bar, "Won", "WON", {140, 0}, {300, 90});

    GameObject& levelBox =
        Picture(scene, bar, "LevelBox", "Images/UI/label_box", {420, 0}, {170, 90}).gameObject();
    Label(scene, levelBox, "LevelCaption", "LEVEL", {0, 24}, {170, 30}, 22, slot_ui::kCaption);
    manager.currentLevel = &Label(scene, levelBox, "LevelNumber", "1", {0, -12}, {170, 50}, 40);
    Label(scene, bar, "ExperienceCaption", "EXPERIENCE", {700, 26}, {400, 30}, 20,
          slot_ui::kCaption);
    manager.levelBar = &Picture(scene, bar, "ExperienceBar", "", {700, -14}, {400, 40});
}

void BuildBottomRow(Scene& scene, GameObject& screen, GameManager& manager) {
    Ref<GameManager> table(&manager);
    GameObject& row = Node(scene, screen, "BottomRow", {0, -400});
    PictureButton(scene, row, "BetDownButton", "Images/UI/button_bet_down", {-600, 0}, {120, 120},
                  [table] {
                      if (table) table->DecreaseBet();
                  });
    Label(scene, row, "BetButtonsCaption", "BET", {-470, 0}, {140, 60}, 36, slot_ui::kCaption);
    PictureButton(scene, row, "BetUpButton", "Images/UI/button_bet_up", {-340, 0}, {120, 120},
                  [table] {
                      if (table) table->IncreaseBet();
                  });

    platform::Button& spin = PictureButton(scene, row, std::string(kSpinButtonName),
                                           "Images/UI/button_spin", {0, 0}, {260, 260});
    auto& hold = spin.gameObject().AddComponent<autospin>();
    hold.gameManager = table;
    Ref<autospin> holdRef(&hold);
    spin.AddListener([holdRef] {
        if (holdRef) holdRef->Click();
    });
    manager.spinButton = &spin;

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

void BuildLevelUpPopup(Scene& scene, GameObject& screen, GameManager& manager) {
    Ref<GameManager> table(&manager);
    GameObject& popup = Node(scene, screen, "LevelUpPopup", {0, 0}, {1920, 1080});
    Picture(scene, popup, "Shade", "", {0, 0}, {1920, 1080}, slot_ui::kShade);
    // The second child grows into place each time the popup shows.
    GameObject& window =
        Picture(scene, popup, "Window", "Images/UI/popup", {0, 0}, {800, 500}).gameObject();
    window.localScale = {0.1f, 0.1f, 0.1f};
    AddShrink(window, {0.1f, 0.1f, 0.1f}, {1, 1, 1}, 1.5f, true);
    // The title sits above the divider drawn into the popup picture.
    Label(scene, window, "Title", "LEVEL UP!", {0, 188}, {700, 80}, 56, slot_ui::kGold);
    Label(scene, window, "RewardCaption", "REWARD", {0, 70}, {400, 50}, 32, slot_ui::kCaption);
    manager.reward = &Label(scene, window, "Reward", "0", {0, -20}, {500, 90}, 80, slot_ui::kGold);
    Label(scene, window, "RewardNote", "ADDED TO YOUR BUDGET", {0, -120}, {600, 40}, 28,
          slot_ui::kCaption);
    PictureButton(scene, window, "PopupCloseButton", "Images/UI/button_close", {355, 205}, {90, 90},
                  [table] {
                      if (table) table->ClosePopUp();
                  });
    popup.SetActive(false);
    manager.level_up_popup = &popup;
}

void BuildCardGame(Scene& scene, GameObject& screen, GameManager& manager) {
    GameObject& holder = Node(scene, screen, "CardGame", {0, 0});
    auto& game = holder.AddComponent<CardGame>();
    Ref<CardGame> gameRef(&game);
    game.audioSource = &holder.AddComponent<platform::AudioPlayer>();
    game.winSound = scene.resources().LoadClip("Sounds/win");
    game.loseSound = scene.resources().LoadClip("Sounds/lose");
    game.collectSound = scene.resources().LoadClip("Sounds/collect");
    game.gameManager = Ref<GambleTable>(&manager);

    GameObject& panel = Node(scene, holder, "CardGamePanel", {0, 0}, {1920, 1080});
    Picture(scene, panel, "Shade", "", {0, 0}, {1920, 1080}, slot_ui::kShade);
    Picture(scene, panel, "Panel", "Images/UI/panel", {0, 0}, {1600, 880});
    Label(scene, panel, "Title", "DOUBLE UP", {0, 370}, {800, 70}, 56, slot_ui::kGold);

    const auto box = [&](const char* name, float x) -> platform::Text& {
        GameObject& back = Picture(scene, panel, std::string(name) + "Box", "Images/UI/label_box",
                                   {x, 280}, {300, 90})
                               .gameObject();
        return Label(scene, back, name, "", {0, 0}, {300, 90}, 30);
    };
    game.betUI = &box("BetLabel", -450);
    game.doubleToUI = &box("DoubleToLabel", 0);
    game.bankUI = &box("BankLabel", 450);

    Label(scene, panel, "PickHint", "PICK A CARD HIGHER THAN THE DEALER'S", {195, 175}, {1000, 40},
          28, slot_ui::kCaption);
    for (int k = 0; k < 5; ++k) {
        const float x = k == 0 ? -560.0f : -180.0f + 250.0f * static_cast<float>(k - 1);
        GameObject& slot = Node(scene, panel, "CardSlot" + std::to_string(k), {x, -10}, {200, 290});
        slot.AddComponent<Flip>();
        // The turned picture is the slot's second child.
        Label(scene, slot, "Caption", k == 0 ? "DEALER" : "", {0, -175}, {220, 40}, 28,
              slot_ui::kCaption);
        std::function<void()> pick;
        if (k > 0) {
            pick = [gameRef, k] {
                if (gameRef) gameRef->SelectCard(k);
            };
        }
        game.cardButtons[static_cast<std::size_t>(k)] = &PictureButton(
            scene, slot, "Card" + std::to_string(k), "Images/Cards/back", {0, 0}, {200, 290}, pick);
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
    platform::Button& button =
        PictureButton(scene, row != nullptr ? *row : screen, "PaytableButton",
                      "Images/UI/button_info", {-850, -10}, {100, 100}, [scenePtr, screenRef] {
                          if (!screenRef) return;
                          // The close button destroys the page; a fresh one is made on the next
                          // open.
                          GameObject* page = screenRef->FindChild(kPaytablePageName);
                          if (page == nullptr)
                              page = &scenePtr->Instantiate(kPaytablePageName, screenRef.get());
                          page->SetActive(true);
                      });
    // The shell's help button looks the same: the caption says which page this one opens.
    Label(scene, button.gameObject(), "Caption", "PAYS", {0, -72}, {160, 36}, 26,
          slot_ui::kCaption);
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
    GameObject& managerObject = Node(scene, screen, std::string(kGameManagerName), {0, 0});
    auto& manager = managerObject.AddComponent<GameManager>();
    manager.spinSoundSource = &Sound(scene, managerObject, "SpinSound", "Sounds/spin");
    manager.winSoundSource = &Sound(scene, managerObject, "WinSound", "Sounds/win");

    BuildReels(scene, screen, manager);
    BuildTopBar(scene, screen, manager);
    BuildBottomRow(scene, screen, manager);
    BuildPaytableButton(scene, screen);
    BuildLevelUpPopup(scene, screen, manager);
    BuildCardGame(scene, screen, manager);
    scene.Instantiate(kPaytablePageName, &screen).SetActive(false);
    return screen;
}
