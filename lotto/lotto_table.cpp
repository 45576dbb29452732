#include "lotto/lotto_table.h"

#include <string>

#include "i18n/texts.h"
#include "lotto/balls_engine.h"
#include "lotto/lotto_game.h"
#include "lotto/selecter.h"
#include "platform/audio.h"
#include "platform/ref.h"
#include "platform/ui.h"
#include "table/big_win.h"
#include "table/history_page.h"
#include "table/outcome_display.h"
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

// The playground's own coordinates reach +-800 by +-420 (plus the prize labels to the right of
// the right column); drawn at 0.72 it fits between the top bar, the bottom row and the pick
// slots on the right.
constexpr Vec2 kPlaygroundAt{-40, 20};
constexpr float kPlaygroundScale = 0.72f;
// A phone draws it larger, so that the numbers on its balls and its prizes can be read; it then
// reaches from just under the top bar to just over the bottom row, and the pick slots make
// room on the right.
constexpr Vec2 kPhonePlaygroundAt{-40, 10};
constexpr float kPhonePlaygroundScale = 0.88f;
constexpr int kPhoneBallNumber = 36;
// The grid's own coordinates run from (-480, -420) to (640, 330).
constexpr Vec2 kGridAt{-102.4f, 25.1f};
constexpr float kGridScale = 0.78f;
constexpr float kBallSize = 92;
constexpr float kBottomRowY = -465;
constexpr float kBottomRowAbove = 540 + kBottomRowY;  // over the window's bottom edge
constexpr Color kNumberInk{0.10f, 0.10f, 0.13f, 1};
constexpr Color kErrorRed{1.0f, 0.36f, 0.32f, 1};
// The draw's outcome stands in the middle of the playground, where no ball comes to rest; its
// count of balls and hits runs along the top while the balls fly.
constexpr table_ui::OutcomePlace kOutcomePlace{{176, 150}, {640, 128}, 50, 34};
constexpr Vec2 kProgressAt{220, 385};  // right of the first ball's place
// The prizes, left of the grid while the player picks: two columns of the draw that brings
// the last pick and what it pays.
constexpr Vec2 kPrizesAt{-750, 0};
constexpr Vec2 kPrizesSize{396, 700};
// A phone's table stands at the window's left edge, its columns a little wider apart.
constexpr Vec2 kPhonePrizesAt{225, 0};
constexpr Vec2 kPhonePrizesSize{430, 700};
constexpr Color kPrizesBack{0.0f, 0.0f, 0.0f, 0.35f};
constexpr float kPrizeRowPitch = 40;

GameObject& BuildBall(Scene& scene, GameObject* parent) {
    GameObject& ball = scene.CreateObject(std::string(kLottoBallPrefab), parent);
    auto& selecter = ball.AddComponent<Selecter>();
    AddShrink(ball, {1, 1, 1}, {1, 1, 1}, 0, true);
    Ref<Selecter> press(&selecter);
    platform::Button& face =
        PictureButton(scene, ball, "Face", "", {0, 0}, {kBallSize, kBallSize}, [press] {
            if (press) press->SelectBall();
        });
    // The number sits on the white disc of the ball picture.
    OnPhone(Label(scene, face.gameObject(), "Number", "", {0, 1},
                  {kBallSize * 0.6f, kBallSize * 0.45f}, 34, kNumberInk)
                .gameObject(),
            {.fontSize = kPhoneBallNumber});
    return ball;
}

GameObject& BuildOddsLabel(Scene& scene, GameObject* parent) {
    GameObject& node = scene.CreateObject(std::string(kOddsLabelPrefab), parent);
    node.size = {160, 50};
    auto& text = node.AddComponent<platform::Text>();
    text.fontSize = 34;
    text.bold = true;
    text.color = table_ui::kGold;
    OnPhone(node, {.fontSize = kPhoneBallNumber});
    return node;
}

void BuildPickingPanel(Scene& scene, GameObject& screen, BallsEngine& engine) {
    GameObject& panel = Node(scene, screen, "PickingPanel", {0, 0});
    engine.pickingPanel = &panel;
    engine.chooseLabel =
        &Label(scene, panel, "ChooseLabel", "", {-300, 385}, {700, 60}, 46, table_ui::kGold);
    engine.errorLabel =
        &Label(scene, panel, "ErrorLabel", "", {300, 385}, {600, 60}, 46, kErrorRed);
    GameObject& grid = Node(scene, panel, "BallGrid", kGridAt);
    grid.tag = std::string(BallsEngine::kRespawnTag);
    grid.localScale = {kGridScale, kGridScale, 1};
    engine.respawn = &grid;
    Ref<BallsEngine> table(&engine);
    engine.playButton =
        &PictureButton(scene, panel, std::string(kPlayButtonName), "Images/Lotto/button_play",
                       {60, kBottomRowAbove}, {300, 110}, [table] {
                           if (table) table->PlayLotto();
                       });
    engine.playButton->gameObject().anchor = Anchor::At(platform::window::kBottom);
}

void BuildPrizeTable(Scene& scene, BallsEngine& engine) {
    GameObject& panel = *engine.pickingPanel;
    GameObject& table =
        Picture(scene, panel, "LottoPrizes", "", kPrizesAt, kPrizesSize, kPrizesBack).gameObject();
    table.GetComponent<platform::Image>()->raycastTarget = false;
    OnPhone(table, {.position = kPhonePrizesAt,
                    .size = kPhonePrizesSize,
                    .anchor = Anchor::At(platform::window::kLeft)});
    engine.prizeTable = &table;
    const float top = kPrizesSize.y / 2;
    platform::Text& title = Label(
        scene, table, "LottoPrizesTitle", [] { return table_texts::LottoPrizesTitle(); },
        {0, top - 44}, {kPrizesSize.x - 30, 76}, 28, table_ui::kCaption);
    title.wrap = true;
    OnPhone(title.gameObject(),
            {.size = Vec2{kPhonePrizesSize.x - 30, 76}, .fontSize = kPhoneCaption});
    const std::vector<std::int32_t>& odds = LottoGame::Odds;
    const auto rows = static_cast<int>((odds.size() + 1) / 2);
    // A column's ball numbers end left of its middle, its prizes start there.
    const auto at = [](float width, int column, float y, float offset) {
        return Vec2{(column == 0 ? -width : width) / 4 + offset, y};
    };
    for (int k = 0; k < static_cast<int>(odds.size()); ++k) {
        const int column = k / rows, row = k % rows;
        const float y = top - 100 - kPrizeRowPitch * static_cast<float>(row);
        const int ball = k + LottoGame::kPicks;
        platform::Text& number =
            Label(scene, table, "PrizeBall" + std::to_string(ball),
                  table_texts::LottoPrizeBall(ball), at(kPrizesSize.x, column, y, -58), {70, 38},
                  30, table_ui::kCaption, true, platform::Text::Align::Right);
        OnPhone(number.gameObject(),
                {.position = at(kPhonePrizesSize.x, column, y, -58), .fontSize = kPhoneCaption});
        platform::Text& prize =
            Label(scene, table, "Prize" + std::to_string(ball),
                  table_texts::LottoPrizeMultiple(odds[static_cast<std::size_t>(k)]),
                  at(kPrizesSize.x, column, y, 52), {120, 38}, 30, table_ui::kGold, true,
                  platform::Text::Align::Left);
        OnPhone(prize.gameObject(),
                {.position = at(kPhonePrizesSize.x, column, y, 52), .fontSize = kPhoneCaption});
    }
}

void BuildPlayground(Scene& scene, GameObject& screen, BallsEngine& engine) {
    GameObject& playground = Node(scene, screen, "Playground", kPlaygroundAt);
    playground.tag = std::string(BallsEngine::kPlayGroundTag);
    playground.localScale = {kPlaygroundScale, kPlaygroundScale, 1};
    const platform::PhoneLayout::Look phone{
        .position = kPhonePlaygroundAt,
        .scale = Vec3{kPhonePlaygroundScale, kPhonePlaygroundScale, 1}};
    OnPhone(playground, phone);
    // Where each drawn ball comes to rest, so the player sees the board fill up.
    GameObject& board = Node(scene, playground, "Board", {0, 0});
    int d = 1;
    for (const LottoGame::Position& p : LottoGame::PositionsFinal) {
        Picture(scene, board, "Socket" + std::to_string(d++), "Images/Lotto/socket",
                {static_cast<float>(p.first - 20), static_cast<float>(p.second)}, {84, 84});
    }
    engine.playground = &playground;
    GameObject& column = Node(scene, screen, "TextColumn", kPlaygroundAt);
    column.localScale = {kPlaygroundScale, kPlaygroundScale, 1};
    OnPhone(column, phone);
    engine.textColumn = &column;
}

void BuildPickSlots(Scene& scene, GameObject& screen, BallsEngine& engine) {
    // Clear of the shell's help and sound buttons below it.
    GameObject& slots = Node(scene, screen, "PickSlots", {820, 0});
    OnPhone(slots, {.position = Vec2{890, 0}});
    // A phone's column stands at the window's edge: its caption in one short word.
    OnPhone(Label(scene, slots, "PickSlotsCaption", i18n::Live("YOUR BALLS"), {0, 385}, {240, 40},
                  28, table_ui::kCaption)
                .gameObject(),
            {.fontSize = kPhoneCaption, .words = i18n::Live("PICKS")});
    for (int k = 0; k < BallsEngine::kSlots; ++k) {
        const float y = 305.0f - 100.0f * static_cast<float>(k);
        GameObject& holder = Picture(scene, slots, "PickSlot" + std::to_string(k),
                                     "Images/Lotto/socket", {0, y}, {100, 100})
                                 .gameObject();
        platform::Image& ball = Picture(scene, holder, "SlotBall", "", {0, 0}, {88, 88});
        ball.sprite = engine.transparent;
        engine.pickSlotImages[static_cast<std::size_t>(k)] = &ball;
        platform::Text& number =
            Label(scene, ball.gameObject(), "SlotNumber", "", {0, 1}, {52, 40}, 30, kNumberInk);
        OnPhone(number.gameObject(), {.fontSize = kPhoneCaption});
        engine.pickSlotTexts[static_cast<std::size_t>(k)] = &number;
        // The hit marker is the holder's second child.
        Picture(scene, holder, "HitMarker", "Images/Lotto/hit_marker", {0, 0}, {120, 120})
            .gameObject()
            .SetActive(false);
    }
}

void BuildBottomRow(Scene& scene, GameObject& screen, BallsEngine& engine) {
    Ref<BallsEngine> table(&engine);
    GameObject& row = Node(scene, screen, "BottomRow", {0, kBottomRowAbove});
    row.anchor = Anchor::At(platform::window::kBottom);
    // The hint stands over the bet buttons it points at; shown while PLAY is refused.
    table_ui::BuildBetButtons(scene, row, *engine.topBar, "PlayHint", {-500, 82, 120});

    GameObject& result = Node(scene, screen, "ResultPanel", {0, kBottomRowAbove});
    result.anchor = Anchor::At(platform::window::kBottom);
    engine.newGameButton =
        &PictureButton(scene, result, std::string(kNewGameButtonName),
                       "Images/Lotto/button_new_game", {-90, 0}, {280, 104}, [table] {
                           if (table) table->NewGame();
                       });
    engine.replayButton =
        &PictureButton(scene, result, std::string(kReplayButtonName), "Images/Lotto/button_replay",
                       {220, 0}, {280, 104}, [table] {
                           if (table) table->Replay();
                       });
    result.SetActive(false);
    engine.resultPanel = &result;

    // In PLAY's place while the balls fly.
    platform::Button& skip =
        PictureButton(scene, screen, std::string(kSkipButtonName), "Images/UI/button_wide_blue",
                      {60, kBottomRowAbove}, {300, 110}, [table] {
                          if (table) table->Skip();
                      });
    skip.gameObject().anchor = Anchor::At(platform::window::kBottom);
    Label(scene, skip.gameObject(), "Label", i18n::Live("SKIP"), {0, 2}, {280, 60}, 44);
    skip.gameObject().SetActive(false);
    engine.skipButton = &skip;
}

void BuildResults(Scene& scene, GameObject& screen, BallsEngine& engine) {
    engine.outcome = &table_ui::BuildOutcomeDisplay(scene, screen, kOutcomePlace);
    engine.outcome->round = "Draw";
    platform::Text& progress =
        Label(scene, screen, "DrawProgress", "", kProgressAt, {900, 56}, 38, table_ui::kCaption);
    progress.gameObject().SetActive(false);
    engine.progress = &progress;
}

// The table's buttons click as the menu's do (a grid ball clicks through the controller).
void AddClicks(Scene& scene, GameObject& screen, GameObject& engineObject) {
    platform::AudioPlayer& click =
        table_ui::Sound(scene, engineObject, "ClickSound", "Sounds/click");
    table_ui::AddClicks(
        screen, click,
        {"BetDownButton", "BetUpButton", kPlayButtonName, kNewGameButtonName, kReplayButtonName,
         kSkipButtonName, "PopupCloseButton", "HistoryButton", "HistoryNext", "HistoryPrevious",
         "HistoryCloseButton", "GetCreditsButton"});
}

void LoadArt(Scene& scene, BallsEngine& engine) {
    platform::Resources& resources = scene.resources();
    for (int k = 0; k < 8; ++k)
        engine.Sprites.push_back(
            resources.LoadSprite("Images/Lotto/plain_ball_" + std::to_string(k)));
    engine.transparent = resources.LoadSprite("Images/Lotto/transparent");
    engine.winSound = resources.LoadClip("Sounds/win");
    engine.loseSound = resources.LoadClip("Sounds/lose");
    engine.goodBallSound = resources.LoadClip("Sounds/ball");
    engine.clickSound = resources.LoadClip("Sounds/click");
}

}  // namespace

GameObject& BuildLottoTable(Scene& scene, GameObject& parent) {
    scene.RegisterPrefab(std::string(kLottoBallPrefab),
                         [](Scene& s, GameObject* p) -> GameObject& { return BuildBall(s, p); });
    scene.RegisterPrefab(std::string(kOddsLabelPrefab), [](Scene& s, GameObject* p) -> GameObject& {
        return BuildOddsLabel(s, p);
    });

    GameObject& screen = Picture(scene, parent, std::string(kLottoTableName),
                                 "Images/Backgrounds/lotto", {0, 0}, {1920, 1080})
                             .gameObject();
    screen.anchor = Anchor::Cover();
    // Built hidden: the controller starts a game each time the screen is shown.
    screen.SetActive(false);
    GameObject& engineObject = Node(scene, screen, std::string(BallsEngine::kName), {0, 0});
    engineObject.tag = std::string(BallsEngine::kTag);
    auto& engine = engineObject.AddComponent<BallsEngine>();
    engine.ballTemplate = std::string(kLottoBallPrefab);
    engine.oddsLabelTemplate = std::string(kOddsLabelPrefab);
    engine.audioSource = &engineObject.AddComponent<platform::AudioPlayer>();
    LoadArt(scene, engine);

    BuildPlayground(scene, screen, engine);
    BuildPickingPanel(scene, screen, engine);
    BuildPrizeTable(scene, engine);
    BuildPickSlots(scene, screen, engine);
    // Over the balls, so that the save's warning banner under it covers the table too.
    engine.topBar = &table_ui::BuildTopBar(scene, screen, engine);
    BuildBottomRow(scene, screen, engine);
    BuildResults(scene, screen, engine);
    table_ui::BuildLevelUpPopup(scene, screen, *engine.topBar);
    engine.topBar->mainButtons = {engine.playButton};
    // Where the slot table has its own, right of the play buttons; the page opens over all.
    table_ui::BuildTableHistory(scene, screen, screen);
    engine.bigWin = &table_ui::BuildBigWin(scene, screen);
    engine.outcome->bigWin = engine.bigWin;
    AddClicks(scene, screen, engineObject);
    return screen;
}
