// The poker table's controller: takes the bet, asks the hand generator for a flagged hand,
// turns the five cards over with the winning ones highlighted and shows bet x multiplier;
// after a pause (2.5 s after a win, 0.8 s otherwise) a win opens the red/black overlay with
// that stake. Only the overlay's collect puts a win into the budget; its experience is added
// here, in the same transaction.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "doubleup/red_black_table.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "poker/hand_generator.h"
#include "profile/round.h"
#include "profile/round_replay.h"
#include "table/confirm_panel.h"
#include "table/top_bar.h"

class BigWin;
class CardGame;
class OutcomeDisplay;
class RedBlackManager;

class PokerGameManager : public RedBlackTable, public TableRound, public LeaveGuard {
public:
    static constexpr int kCards = 5;
    static constexpr float kPauseAfterWin = 2.5f;
    static constexpr float kPauseAfterLoss = 0.8f;
    static constexpr float kCardsShownAfter = 0.8f;  // the cards' turn takes 0.75 s

    void Start() override;      // first activation: the hand generator, labels, UI scale
    void Update() override;     // the post-deal pause
    void OnDisable() override;  // the table is hidden: reset, forfeiting an open double-up

    // The deal button.
    void Flip();
    // True when a press of the deal button would deal now.
    bool AcceptsDeal() const;
    // The top bar's operations, carried out by the table's TopBar.
    void IncreaseBet();
    void DecreaseBet();
    void UpdateInterfaceData() override;
    void UpdateTopBar();
    void UpdateLevelInfo();
    void InitialiseCanvas();
    void ClosePopUp();
    // A deal is dealt and its pause runs: DEAL waits.
    bool RoundRunning() const override { return !canFlip; }
    void Evaluate();
    std::int32_t HandValue();
    void AssignImageToCard(int ID, bool spin);
    void StartDoubleGame(std::int32_t startBet);
    void Finish(std::int32_t won, const Round::Alongside& alongside) override;
    void CollectSound() override;
    void StakeChanged(std::int32_t stake, const Round::Alongside& alongside) override;
    void UICleanUP(bool shrink);
    bool AllowLeave(std::function<void()> leave) override;
    // What a hand of pattern `pattern` on `stake` pays before any double-up.
    static std::int32_t PriceOfHand(std::int32_t stake, std::int32_t pattern);

    // The open red/black game, or null.
    RedBlackManager* redBlack() const;

    // scene data
    platform::Ref<TopBar> topBar;  // counters, level display, level-up popup, bet buttons
    std::array<platform::Ref<platform::Button>, kCards> cardButtons;
    std::string redBlackTemplate = "RedBlack";
    platform::Ref<CardGame> cardGame;  // its three sounds and its player
    platform::Ref<platform::Button> dealButton;
    platform::Ref<OutcomeDisplay> outcome;  // the hand's win, or what pays
    platform::Ref<ConfirmPanel> confirmPanel;
    platform::Ref<BigWin> bigWin;
    // The boxes of the pay strip, by pattern id; the hand's own lights up with it.
    std::vector<std::pair<std::int32_t, platform::Ref<platform::Image>>> payBoxes;
    platform::Sprite payBoxSprite;
    platform::Sprite payBoxLitSprite;

    std::vector<std::pair<std::string, std::int32_t>> cards;
    std::int32_t patternID = -1;
    std::unique_ptr<HandGenerator> handGenerator;
    platform::Ref<RedBlackManager> redBlackManager;
    bool canFlip = true;
    std::int32_t handValue = 0;
    bool timerActive = false;
    float targetTime = 0;
    float timePassed = 0;

private:
    platform::Image* CardImage(int slot) const;
    platform::GameObject* Highlight(int slot) const;
    // What the history says of a hand: its name, then the red/black calls.
    static std::string HandOutcome(std::int32_t pattern, const std::string& choices);
    // The hand told, once its cards show: its row of the pay strip lit, the banner or the line.
    void ShowHandOutcome();
    // Lights the pay strip's row of `pattern` (none: -1).
    void LightPayRow(std::int32_t pattern);
    // Nothing of the last hand's win shows any more.
    void ClearHandOutcome();
    platform::Text* WonLabel() const { return topBar ? topBar->totalWon.get() : nullptr; }
    // What replays the hand with the red/black calls made on it; `left` when it is left.
    std::string HandReplay(bool left) const;

    // The hand in the save: taken at the deal (the hand is priced on its stake), open while a
    // win waits for its collect.
    Round hand_{Round::Game::Poker};
    replay::Hand dealt_;       // the generators' states the hand was drawn from
    bool outcomeDue_ = false;  // the hand is told (a big win celebrated) once its cards show
    bool refusedForSave_ = false;
};
