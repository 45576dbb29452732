// The slot table's controller: takes the stake, lets the slot model draw and score the
// matrix, starts the reels 0.32 s apart, stops them all on a second press, and at the end of
// a spin credits the win, highlights the winning lines one by one and offers the gamble.
// Its static Log is the debug log the model and the profile write through as well.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "doubleup/gamble_table.h"
#include "model/cell.h"
#include "model/slot_game_state.h"
#include "model/slot_result.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/ref.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sequence.h"
#include "platform/ui.h"
#include "profile/round.h"
#include "slot/spin_outcome.h"
#include "table/confirm_panel.h"
#include "table/top_bar.h"

class BigWin;
class CardGame;
class Column;
class OutcomeDisplay;

class GameManager : public GambleTable, public TableRound, public LeaveGuard {
public:
    static void Log(std::string_view message) { platform::Log(message); }

    // Symbol name -> its two animation state names (line mode, blur mode).
    using AnimationClips = std::map<std::string, std::vector<std::string>, std::less<>>;
    static const AnimationClips& DefaultAnimationClips();

    static constexpr int LINE_MODE_ANIMATION = 0;
    static constexpr int BLUR_MODE_ANIMATION = 1;
    static constexpr float TIME_BETWEEN_SUCCESIVE_COLUMN_SPIN = 0.32f;
    static constexpr float SPEED = 7.0f;
    static constexpr int kReels = 5;
    // Quick spin: the reels start and scroll this many times faster, and the winning lines
    // light together at the landing.
    static constexpr float kQuickPace = 2.5f;
    // Once the lines have lit, they stay lit together this long; then each win shows alone,
    // its symbols framed and its text under the banner, this long each, until the next spin.
    static constexpr float kAllWinsSeconds = 1.0f;
    static constexpr float kWinAloneSeconds = 1.5f;

    // Shared with the reels and the autospin button; the model lives for the process.
    static inline bool isSpinning = false;
    static inline std::unique_ptr<DataModel::SlotGameState> slotGameState;

    GameManager();

    void OnEnable() override;   // the table is shown
    void Start() override;      // first activation, before the first frame
    void Update() override;     // draws an idle face on the first frame after activation
    void OnDisable() override;  // the table is hidden: stop, clean up, forfeit a gamble

    // Starts a spin, or stops the running one early on the same result.
    void Spin();
    // True when a press would start a new spin now.
    bool AcceptsSpin() const;
    void StopSpin();
    void ShowFinalMatrix();
    void UICleanUP(bool shrink);
    static void InitialiseSlotGameState();
    void InitialiseCanvas();
    void GenerateRandomSteady();
    // A symbol of the machine in play, each equally likely; the table row itself.
    static const DataModel::Cell& RandomCell(platform::Random& random);
    // The top bar's operations, carried out by the table's TopBar.
    void UpdateInterfaceData() override;
    void UpdateTopBar();
    void UpdateLevelInfo();
    void IncreaseBet();
    void DecreaseBet();
    void ClosePopUp();
    // SPIN (and AUTO) dimmed: no spin or line highlight runs (a press would stop the reels, or
    // be only early) and the budget cannot cover the bet, or the save takes no writes.
    bool SpinRefused() const { return topBar && topBar->Refused(); }
    bool RoundRunning() const override { return isSpinning || waitLinesToShow != 0; }
    void SetGambleButton(bool mode) override;
    void SetLastWonCredits(std::int32_t credits) override { lastWonCredits = credits; }
    void ShowWonCredits(std::int32_t credits) override;
    // A gamble ended: its collected bank shows in the banner, a lost one leaves nothing.
    void ShowGambleOutcome(std::int32_t paid, int doubles) override;
    // The quick-spin switch, its state kept in the profile.
    void ToggleQuickSpin();
    void ShowQuickSpin();
    // What the last spin won, one thing at a time, and the one on show (-1: all together).
    const std::vector<WinOnShow>& winsOnShow() const { return wins_; }
    int WinShown() const { return winShown_; }
    void StartCardGame();
    // Leaving with a gamble's stake in play asks first.
    bool AllowLeave(std::function<void()> leave) override;
    platform::Sequence AnimateLine(float time, int i, int indexOfSprite, int count);
    std::int32_t RandomPercent();

    // The end of a spin, run by the reel that ends it; the highlights belong to that reel.
    void EndSpin(Column& reel, float timeOffset);

    AnimationClips animationClipHash;
    bool generatedRandomSteady = false;
    DataModel::SlotResult lastSlotResult;
    std::int32_t lastWonCredits = 0;
    std::int32_t waitLinesToShow = 0;

    // scene data
    std::vector<platform::Sprite> lineSprite;
    std::vector<platform::Ref<platform::Image>> lineImage;
    std::vector<platform::Ref<platform::GameObject>> lineBadge;  // by line number
    // The frame around each cell of the win on show: reel c, row r at c * 3 + r.
    std::vector<platform::Ref<platform::GameObject>> symbolFrame;
    platform::Ref<OutcomeDisplay> outcome;
    platform::Ref<platform::Button> quickSpinButton;
    platform::Ref<platform::Text> quickSpinLabel;
    platform::Sprite quickSpinOn;
    platform::Sprite quickSpinOff;
    std::vector<platform::Ref<Column>> column;
    platform::Ref<platform::AudioPlayer> spinSoundSource;
    platform::Ref<platform::AudioPlayer> winSoundSource;
    platform::Ref<TopBar> topBar;  // counters, level display, level-up popup, bet buttons
    platform::Sprite gambleON;
    platform::Sprite gambleOff;
    platform::Ref<platform::Button> gamble;
    platform::Ref<CardGame> cardGame;
    platform::Ref<platform::Button> spinButton;  // where the app injects its presses
    platform::Ref<ConfirmPanel> confirmPanel;
    platform::Ref<BigWin> bigWin;

    // The stake of the last spin (the bet may change while its reels turn).
    std::int32_t LastStake() const { return round_.Stake(); }
    // Spins started since the table was built; a spin can start in the frame the last lands.
    std::int64_t SpinsStarted() const { return spinsStarted_; }

private:
    platform::Sequence StartReel(int c, std::vector<DataModel::Cell> desiredPattern);
    void CreditUnfinishedSpin();
    platform::Sequence ShowWinsInTurn();
    void ShowWinAlone(std::size_t k);
    // Puts out the line pictures, the frames and the glowing symbols.
    void PutOutWins();

    platform::Text* WonLabel() const { return topBar ? topBar->totalWon.get() : nullptr; }

    bool gambleOffered_ = false;
    bool quick_ = false;  // the spin running, or last run, is a quick one
    // The settings revision the quick-spin switch shows: the settings panel changes it too.
    std::uint64_t settingsShown_ = 0;
    std::vector<WinOnShow> wins_;
    int winShown_ = -1;
    std::int64_t spinsStarted_ = 0;
    Round round_{Round::Game::Slot};  // the last spin in the save, from its stake to its credit
};
