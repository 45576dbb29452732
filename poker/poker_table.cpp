/*
 * Puts the poker screen together and connects it to its PokerGameManager. BuildPokerTable
 * registers the prefabs, creates the manager, then lets each Build function add its part under the
 * screen and store pointers to it in the manager's fields. The red/black overlay is not built with
 * the screen: its prefab runs when StartDoubleGame asks for it by name. Button presses reach the
 * manager or the game through a Ref that is tested first. The order of building counts twice, for
 * fields that later steps read and for children found by index.
 */
#include "poker/poker_table.h"

#include <string>

#include "doubleup/card_game.h"
#include "doubleup/red_black_manager.h"
#include "i18n/texts.h"
#include "platform/audio.h"
#include "platform/ref.h"
#include "poker/hand_generator.h"
#include "poker/hand_kind.h"
#include "poker/hand_words.h"
#include "poker/poker_game_manager.h"
#include "table/big_win.h"
#include "table/confirm_panel.h"
#include "table/flip.h"
#include "table/history_page.h"
#include "table/outcome_display.h"
#include "table/table_parts.h"
#include "table/top_bar.h"
#include "table/ui_parts.h"

namespace {

using platform::Anchor;
using platform::GameObject;
using platform::OnPhone;
using platform::Ref;
using platform::Scene;
using platform::Vec2;
using table_ui::kPhoneCaption;
using table_ui::Label;
using table_ui::Node;
using table_ui::Picture;
using table_ui::PictureButton;

// The highlight is worked out from this size too: 230 x 1.3 gives 299 wide, and 334 x 350 / 290
// about 403 high, so it reaches past the card on all sides.
constexpr Vec2 kCardSize{230, 334};
// Measured from centre to centre: cards 230 wide leave gaps of 40.
constexpr float kCardSpacing = 270;
// The cards' lower edge lies at 95 - 167 = -72, just above the outcome display, whose upper edge
// is at -124 + 48 = -76. A larger card or a lower row would run into it.
constexpr float kCardsY = 95;
constexpr platform::Color kCardShadow{0, 0, 0, 0.35f};
// The red/black overlay is drawn at 0.75 of the table: its phone captions are this large.
constexpr int kRedBlackPhoneCaption = 43;

// The pays from the best hand down, as the strip under the cards shows them.
constexpr std::int32_t kPayOrder[] = {HandGenerator::kStraightFlush, HandGenerator::kFullHouse,
                                      HandGenerator::kFlush,         HandGenerator::kStraight,
                                      HandGenerator::kFourOfaKind,   HandGenerator::kThreeOfaKind};

GameObject& BuildCardZone(Scene& scene, GameObject* parent) {
    GameObject& zone = scene.CreateObject("RedBlackCardZone", parent);
    zone.size = {200, 290};
    // Made before the card so that it lies beneath it. Being 14 units larger each way, it shows as
    // a gold edge 7 wide.
    Picture(scene, zone, "Frame", "", {0, 0}, {214, 304}, table_ui::kGold);
    // The card's picture is the zone's second child.
    Picture(scene, zone, "Card", "Images/Cards/back", {0, 0}, {200, 290});
    return zone;
}

GameObject& BuildRedBlack(Scene& scene, GameObject* parent) {
    GameObject& root = scene.CreateObject(std::string(kRedBlackPrefab), parent);
    // Built inactive: the game starts (flicker, history) once its scene data is in place.
    root.SetActive(false);
    root.size = {1920, 1080};
    // At the table's 0.75 this covers the window below the top bar (110 units: 146 here),
    // whose WON counter keeps showing the hand's win; it takes the presses meant for the table
    // beneath.
    GameObject& shade =
        Picture(scene, root, "Shade", "", {0, -73}, {0, -146}, table_ui::kShade).gameObject();
    // Under Fill the size is added to the parent's: the width stays and the height loses 146. The
    // shift of -73 takes all of that from the top, so in a root 1080 high the shade runs from -540
    // up to 394.
    shade.anchor = Anchor::Fill();
    shade.AddComponent<platform::Button>();
    GameObject& panel =
        Picture(scene, root, "Panel", "Images/UI/panel", {0, 0}, {1760, 1040}).gameObject();
    Label(scene, panel, "Title", i18n::Live("RED OR BLACK?"), {0, 440}, {1200, 90}, 68,
          table_ui::kGold);
    // Drawn at 0.75: a phone's captions are 43 units here.
    OnPhone(Label(scene, panel, "Hint",
                  i18n::Live(
                      "Call the colour of the next card: right doubles the stake, wrong loses it"),
                  {0, 372}, {1500, 44}, 32, table_ui::kCaption, false)
                .gameObject(),
            {.size = platform::Vec2{1600, 56},
             .fontSize = kRedBlackPhoneCaption,
             .words = i18n::Live("Call the next card's colour: right doubles, wrong loses")});

    auto& game = root.AddComponent<RedBlackManager>();
    // The handlers below copy this Ref and test it at the press, so one that outlives the game
    // does nothing.
    Ref<RedBlackManager> owner(&game);
    game.cardImage = &Picture(scene, panel, "BigCard", "Images/Cards/back", {0, 150}, {260, 378});
    // Makes both colour buttons, level with each other at 460 left and right of the big card;
    // `red` settles which call the press makes.
    const auto choice = [&](const char* name, const char* sprite, float x, bool red) {
        return &PictureButton(scene, panel, name, sprite, {x, 200}, {360, 165}, [owner, red] {
            if (!owner) return;
            if (red) {
                owner->ChooseRed();
            } else {
                owner->ChooseBlack();
            }
        });
    };
    game.redButton = choice("RedButton", "Images/UI/button_red", -460, true);
    game.blackButton = choice("BlackButton", "Images/UI/button_black", 460, false);
    GameObject& stakeBox =
        Picture(scene, panel, "StakeBox", "Images/UI/label_box", {-460, 10}, {360, 108})
            .gameObject();
    game.stakeUI = &Label(
        scene, stakeBox, "StakeLabel", [] { return i18n::Tr("STAKE") + "\n0"; }, {0, 0}, {360, 108},
        34);
    // The label fills its box, so both take the same phone size; changing one alone would let the
    // words and the frame drift apart.
    OnPhone(stakeBox, {.size = platform::Vec2{360, 124}});
    OnPhone(game.stakeUI->gameObject(),
            {.size = platform::Vec2{360, 124}, .fontSize = kRedBlackPhoneCaption});
    game.collectButton = &PictureButton(scene, panel, "RedBlackCollectButton",
                                        "Images/UI/button_collect", {460, 10}, {330, 150}, [owner] {
                                            if (owner) owner->Collect();
                                        });
    // Drawn at 0.75: a phone's smallest text here is 43 units.
    game.outcome = &table_ui::BuildOutcomeDisplay(scene, panel, {{0, -92}, {1200, 100}, 52, 43});
    game.outcome->round = "Red or black";
    OnPhone(game.outcome->quietText->gameObject(), {.fontSize = kRedBlackPhoneCaption});
    OnPhone(Label(scene, panel, "HistoryCaption", i18n::Live("LAST CARDS"), {0, -170}, {600, 40},
                  28, table_ui::kCaption)
                .gameObject(),
            {.fontSize = kRedBlackPhoneCaption});
    GameObject& strip = Node(scene, panel, "History", {-137, -340});
    // Scaled here and again with the overlay: 0.75 x 0.75 is about 0.56, so 100 units inside the
    // strip show as 56 on the table.
    strip.localScale = {0.75f, 0.75f, 1};
    game.historyZone = &strip;
    game.audioSource = &table_ui::Sound(scene, root, "Sound", "");
    platform::AudioPlayer& click = table_ui::Sound(scene, root, "ClickSound", "Sounds/click");
    // The overlay gives its buttons their click itself, because BuildPokerTable's AddClicks has
    // run before any overlay exists.
    for (platform::Button* button :
         {game.redButton.get(), game.blackButton.get(), game.collectButton.get()})
        table_ui::AddClick(*button, click);
    game.loseClip = scene.resources().LoadClip("Sounds/lose");
    game.winClip = scene.resources().LoadClip("Sounds/win");
    // Comes after the last field is filled here. The game's `table` and `Bet` are not among them:
    // StartDoubleGame sets those once this function has returned.
    root.SetActive(true);
    return root;
}

void BuildCards(Scene& scene, GameObject& screen, PokerGameManager& manager) {
    GameObject& row = Node(scene, screen, "Cards", {0, kCardsY});
    for (int k = 0; k < PokerGameManager::kCards; ++k) {
        // The middle card, k = 2, stands at 0; k = 0 gives -540 and k = 4 gives 540. The -2 fits a
        // row of five, so another kCards needs another middle.
        GameObject& slot = Node(scene, row, "CardSlot" + std::to_string(k),
                                {(static_cast<float>(k) - 2) * kCardSpacing, 0}, kCardSize);
        slot.AddComponent<Flip>();
        // First in the slot, so it lies under the card. It also holds index 0: without it the
        // highlight would no longer be at index 2, where PokerGameManager looks for it.
        Picture(scene, slot, "Shadow", "", {6, -9}, kCardSize, kCardShadow);
        // The turned picture is the slot's second child, the win highlight its third.
        manager.cardButtons[static_cast<std::size_t>(k)] = &PictureButton(
            scene, slot, "Card" + std::to_string(k), "Images/Cards/back", {0, 0}, kCardSize);
        // The card double-up's glow, drawn for a 200 x 290 card, scaled to this one.
        Picture(scene, slot, "Highlight" + std::to_string(k), "Images/UI/card_glow", {0, 0},
                {kCardSize.x * 1.3f, kCardSize.y * 350.0f / 290.0f})
            .gameObject()
            .SetActive(false);
    }
}

void BuildPays(Scene& scene, GameObject& screen, PokerGameManager& manager) {
    // Between the cards and the pay strip.
    manager.outcome =
        &table_ui::BuildOutcomeDisplay(scene, screen, {{0, -124}, {1100, 96}, 44, 32});
    manager.outcome->round = "Deal";
    // The same picture the boxes are built with below. LightPayRow puts it back on each row that
    // is not lit, so a different one here would change the strip at the first deal.
    manager.payBoxSprite = scene.resources().LoadSprite("Images/UI/label_box");
    manager.payBoxLitSprite = scene.resources().LoadSprite("Images/UI/label_box_lit");
    GameObject& pays = Node(scene, screen, "Pays", {0, -222});
    constexpr int kCount = static_cast<int>(std::size(kPayOrder));
    for (int i = 0; i < kCount; ++i) {
        const std::int32_t pattern = kPayOrder[i];
        // Centres the strip on 0: with six boxes the places run from -2.5 to 2.5. At 262 apart the
        // centres reach 655 either way, with gaps of 12. On a phone, at 314 apart and 304 wide,
        // the strip takes 1874 of the 1920 units.
        const float place = static_cast<float>(i) - (kCount - 1) / 2.0f;
        GameObject& box = Picture(scene, pays, "Pay" + std::to_string(pattern),
                                  "Images/UI/label_box", {place * 262, 0}, {250, 84})
                              .gameObject();
        // The pattern is kept beside its box because LightPayRow finds the row by id, not by its
        // place in kPayOrder.
        manager.payBoxes.emplace_back(pattern, box.GetComponent<platform::Image>());
        // A phone's strip is as wide as the design allows, its names in fewer letters.
        OnPhone(box, {.position = platform::Vec2{place * 314, 0}, .size = platform::Vec2{304, 96}});
        // The words are functions of the pattern, not fixed strings, so the language is looked up
        // when they are called. A phone gets a function of its own, for the shorter names.
        OnPhone(Label(
                    scene, box, "Kind", [pattern] { return HandWords(pattern); }, {0, 17},
                    {240, 30}, 22, table_ui::kCaption)
                    .gameObject(),
                {.position = platform::Vec2{0, 20},
                 .size = platform::Vec2{290, 38},
                 .fontSize = kPhoneCaption,
                 .words = [pattern] { return ShortHandWords(pattern); }});
        // The multiplier is read once, while the strip is built, and just the words around it are
        // looked up later: 5 reads "5 x BET".
        OnPhone(Label(
                    scene, box, "Multiplier",
                    [pays = HandGenerator::GetMoneyWon(pattern)] {
                        return i18n::Fill(i18n::Tr("{0} x BET"), {std::to_string(pays)});
                    },
                    {0, -15}, {240, 40}, 32, table_ui::kGold)
                    .gameObject(),
                {.position = platform::Vec2{0, -22}, .size = platform::Vec2{290, 40}});
    }
}

// Needs manager.topBar already set, as the bet buttons are built on it and it is given the deal
// button at the end.
void BuildBottomRow(Scene& scene, GameObject& screen, PokerGameManager& manager) {
    Ref<PokerGameManager> table(&manager);
    GameObject& row = Node(scene, screen, "BottomRow", {0, 140});
    row.anchor = Anchor::At(platform::window::kBottom);
    table_ui::BuildBetButtons(scene, row, *manager.topBar, "DealHint");
    manager.dealButton = &PictureButton(scene, row, std::string(kDealButtonName),
                                        "Images/UI/button_deal", {0, 0}, {360, 166}, [table] {
                                            if (table) table->Flip();
                                        });
    manager.topBar->mainButtons = {manager.dealButton};
}

// Keeps the sounds on an object of their own below the manager, with the player and the CardGame
// side by side.
void BuildSounds(Scene& scene, GameObject& managerObject, PokerGameManager& manager) {
    // The card game here only lends its three sounds and its player.
    GameObject& holder = Node(scene, managerObject, "CardSounds", {0, 0});
    auto& sounds = holder.AddComponent<CardGame>();
    sounds.audioSource = &holder.AddComponent<platform::AudioPlayer>();
    sounds.winSound = scene.resources().LoadClip("Sounds/win");
    sounds.loseSound = scene.resources().LoadClip("Sounds/lose");
    sounds.collectSound = scene.resources().LoadClip("Sounds/collect");
    // Evaluate plays the win or the lose sound through this, and CollectSound the third. All three
    // clips are loaded by now.
    manager.cardGame = &sounds;
}

}  // namespace

GameObject& BuildPokerTable(Scene& scene, GameObject& parent) {
    // Registered by name before the table can ask for them. The builders capture nothing, so they
    // stay usable after this function has returned, for each new overlay.
    scene.RegisterPrefab("RedBlackCardZone", [](Scene& s, GameObject* p) -> GameObject& {
        return BuildCardZone(s, p);
    });
    scene.RegisterPrefab(std::string(kRedBlackPrefab), [](Scene& s, GameObject* p) -> GameObject& {
        return BuildRedBlack(s, p);
    });

    GameObject& screen = Picture(scene, parent, std::string(kPokerTableName),
                                 "Images/Backgrounds/poker", {0, 0}, {1920, 1080})
                             .gameObject();
    screen.anchor = Anchor::Cover();
    GameObject& managerObject = Node(scene, screen, std::string(kPokerGameManagerName), {0, 0});
    auto& manager = managerObject.AddComponent<PokerGameManager>();
    BuildSounds(scene, managerObject, manager);

    // Comes before the bottom row and the level-up popup, which both dereference manager.topBar.
    manager.topBar = &table_ui::BuildTopBar(scene, screen, manager);

    BuildCards(scene, screen, manager);
    BuildPays(scene, screen, manager);
    BuildBottomRow(scene, screen, manager);
    table_ui::BuildLevelUpPopup(scene, screen, *manager.topBar);
    // Where the other tables have theirs; the page opens over the whole table, and a big win
    // over both.
    table_ui::BuildTableHistory(scene, screen, screen);
    manager.bigWin = &table_ui::BuildBigWin(scene, screen);
    // BuildPays has set manager.outcome by now; moved above it, this line would go through an
    // empty Ref.
    manager.outcome->bigWin = manager.bigWin;
    // A child of the same screen that StartDoubleGame puts the overlay under, which is why it can
    // move the panel in front of each new overlay.
    manager.confirmPanel = &BuildConfirmPanel(scene, screen);
    // The table's buttons click as the menu's do.
    platform::AudioPlayer& click =
        table_ui::Sound(scene, managerObject, "ClickSound", "Sounds/click");
    // Finds the buttons by name, so it runs after they are all built. A button renamed elsewhere
    // has to be renamed in this list as well to keep its click.
    table_ui::AddClicks(screen, click,
                        {"BetDownButton", "BetUpButton", kDealButtonName, "PopupCloseButton",
                         "ConfirmLeaveButton", "ConfirmStayButton", "HistoryButton", "HistoryNext",
                         "HistoryPrevious", "HistoryCloseButton", "GetCreditsButton"});
    return screen;
}
