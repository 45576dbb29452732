// The lotto table's controller: lays out the 48 balls for picking, shows the six picks, takes
// the stake, draws the 35 numbers, brings the drawn balls onto the playground one every
// `waitTime` seconds with their prize labels, and pays the draw.
//
// The draw is decided at the play: its round (profile/round.h) takes the stake and stores the
// prize (with its experience and any level reward) as the pending win; the flights only show
// it. The payout credits it and clears the pending win, however the draw ends: its last
// flight, the table being hidden, or (through the recovery at start) a crash.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lotto/lotto_game.h"
#include "platform/audio.h"
#include "platform/ref.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sequence.h"
#include "platform/ui.h"
#include "profile/round.h"
#include "table/top_bar.h"

class BigWin;
class OutcomeDisplay;

class BallsEngine : public platform::Component, public TableRound {
public:
    static constexpr std::string_view kName = "BallEngine";
    static constexpr std::string_view kTag = "Player";
    static constexpr std::string_view kRespawnTag = "Respawn";
    static constexpr std::string_view kPlayGroundTag = "PlayGroundTag";
    static constexpr std::int32_t kBalls = LottoGame::kBalls;
    static constexpr std::int32_t kPicks = LottoGame::kPicks;
    static constexpr std::int32_t kDraws = LottoGame::kDraws;
    static constexpr int kSlots = 6;
    static constexpr platform::Vec3 kFlightStart{280, 0, 0};
    static constexpr float kResultDelay = 2;  // after the last ball starts, not waitTime
    static constexpr float kGridScale = 1.5f;

    void OnEnable() override;   // the table is shown: a fresh game
    void OnDisable() override;  // the table is hidden: a running draw is paid, the balls go
    void Update() override;     // redraws the pick slots

    void ResetGame();
    void InitGame();
    void PlayLotto();
    // After a draw: a fresh game, or the same six numbers played again at once.
    void NewGame();
    void Replay();
    // SKIP: every ball still to come lands at once and the draw is paid, as decided at PLAY.
    void Skip();
    void ClickAction();
    void PlayGoodBallSound(std::string_view number);
    void UpdatePickedBallsInfo();
    // The top bar's operations, carried out by the table's TopBar; the bet waits while a draw
    // runs.
    void IncreaseBet();
    void DecreaseBet();
    void UpdateInterfaceData();
    void UpdateTopBar();
    void UpdateLevelInfo();
    void ClosePopUp();
    bool RoundRunning() const override { return Drawing(); }
    bool BetLocked() const override { return Drawing(); }
    void DestroyAllBalls();
    void DestroyAllText();

    // The picking rule's looks: a picked ball brightens and grows, a released one shrinks
    // back and dims.
    void ShowPicked(platform::GameObject& ball);
    void ShowUnpicked(std::int32_t number);

    // A draw is decided and not yet paid.
    bool Drawing() const { return drawing_; }
    // The draw has been shown and paid; NEW GAME and REPLAY wait.
    bool ShowingResult() const;
    // A press on the play button would start a draw now.
    bool AcceptsPlay() const;
    // A press on REPLAY would play the last six numbers again now.
    bool AcceptsReplay() const;
    // The picks drawn so far in the running (or last) draw.
    int Hits() const { return hits_; }
    const std::vector<std::int32_t>& lastPicks() const { return lastPicks_; }
    // The grid ball showing `number` (none once the grid is gone).
    platform::GameObject* GridBall(std::int32_t number) const;

    std::int32_t index = 0;
    std::unique_ptr<LottoGame> lottoGame;
    float waitTime = 2;
    std::vector<platform::Ref<platform::GameObject>> oddsLabels;

    // scene data
    std::string ballTemplate;
    std::string oddsLabelTemplate;
    platform::Ref<platform::GameObject> pickingPanel;
    platform::Ref<platform::GameObject> playground;
    platform::Ref<platform::GameObject> respawn;
    platform::Ref<platform::GameObject> textColumn;
    platform::Ref<platform::GameObject> resultPanel;  // NEW GAME and REPLAY
    platform::Ref<platform::Text> chooseLabel;
    platform::Ref<platform::Text> errorLabel;
    platform::Ref<TopBar> topBar;            // counters, level display, level-up popup, bet buttons
    platform::Ref<OutcomeDisplay> outcome;   // the draw's prize, or its hits
    platform::Ref<platform::Text> progress;  // balls drawn and hits, while it runs
    platform::Ref<platform::GameObject> prizeTable;  // the prizes, while the player picks
    platform::Ref<BigWin> bigWin;
    std::array<platform::Ref<platform::Image>, kSlots> pickSlotImages;
    std::array<platform::Ref<platform::Text>, kSlots> pickSlotTexts;
    std::vector<platform::Sprite> Sprites;  // at least eight; ball n shows Sprites[n mod 8]
    platform::Sprite transparent;
    platform::AudioClip winSound;
    platform::AudioClip loseSound;
    platform::AudioClip goodBallSound;
    platform::AudioClip clickSound;
    platform::Ref<platform::AudioPlayer> audioSource;
    platform::Ref<platform::Button> playButton;
    platform::Ref<platform::Button> newGameButton;
    platform::Ref<platform::Button> replayButton;
    platform::Ref<platform::Button> skipButton;

private:
    // Takes the tables by value: a sequence outlives the call that started it.
    platform::Sequence PutBall(int ct, std::int32_t number,
                               std::vector<LottoGame::Position> positions,
                               std::vector<std::int32_t> odds);
    platform::Sequence ShowFinalResult();
    // The ball of draw position `index` at its place on the playground, its flight begun, and
    // its prize label; `index` moves on.
    platform::GameObject& PlaceBall(std::int32_t number,
                                    const std::vector<LottoGame::Position>& positions,
                                    const std::vector<std::int32_t>& odds);
    void ShowProgress();
    // Credits the decided draw and clears the pending win, once; `shown` also shows the result.
    void SettleDraw(bool shown);
    void PlaySound(const platform::AudioClip& clip);
    const platform::Sprite& BallSprite(std::int32_t number) const;
    void SetBetButtons(bool interactable);
    // PLAY's look, with the hint and GET CREDITS.
    void UpdatePlayButton();
    platform::Text* WonLabel() const { return topBar ? topBar->totalWon.get() : nullptr; }

    // The last draw in the save; its outcome tells the draw that brought the sixth pick, or
    // "no hit".
    Round round_{Round::Game::Lotto};
    bool drawing_ = false;  // its flights run and it is not yet paid
    std::vector<std::int32_t> lastPicks_;
    std::vector<platform::Ref<platform::GameObject>> grid_;   // by number - 1
    std::vector<platform::Ref<platform::GameObject>> drawn_;  // on the playground, in draw order
    int hits_ = 0;
};
