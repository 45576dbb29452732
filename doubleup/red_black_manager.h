// The red/black double-up over the poker table after a winning hand: the big card flickers
// through faces until the player calls a colour; a right call doubles the stake, a wrong one
// loses it and the overlay closes 2 s later; collect pays the stake. A strip of the last four
// revealed cards, kept in the preference store ("lastCard1" newest to "lastCard4"), runs along
// the overlay and goes with it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "doubleup/red_black_table.h"
#include "platform/audio.h"
#include "platform/ref.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sequence.h"
#include "platform/ui.h"
#include "profile/round_replay.h"

class OutcomeDisplay;

class RedBlackManager : public platform::Component {
public:
    static constexpr float kFlickerStep = 0.11f;
    static constexpr float kPauseAfterWin = 1.0f;
    static constexpr float kCloseAfterLoss = 2.0f;
    static constexpr int kHistory = 4;

    // A card of the 52, each equally likely, from the engine's generator: (picture, name).
    static std::pair<platform::Sprite, std::string> getRandomCard(platform::Scene& scene);
    // Whether `name` names one of the 52 cards ("queen_of_hearts").
    static bool IsCardName(const std::string& name);
    // The store key of history slot k (1 = newest).
    static std::string HistoryKey(int k) { return "lastCard" + std::to_string(k); }

    void OnEnable() override;  // shown: the flicker starts and the strip is laid out
    void Update() override;    // the flicker (the card's back, with reduce motion)

    void ChooseRed();
    void ChooseBlack();
    void Collect();
    // Reveals a card into the history; true for a black one.
    bool ChooseCard();
    void checkWin(bool won);
    void doubleBet();
    void initPlayerPref();
    void initLastCards();
    void updatePlayerPref();
    void updateLastCardsGO();

    // What leaving now would forfeit: the stake while a choice or a collect is accepted.
    std::int32_t StakeInPlay() const { return canClick ? Bet : 0; }
    // The calls made so far, such as "red right, black wrong"; empty before the first.
    const std::string& Choices() const { return choices_; }
    int RightCalls() const { return rightCalls_; }
    // What replays the calls made so far.
    const std::vector<replay::Call>& Calls() const { return calls_; }
    // Whether a right call on the current stake still fits 32-bit credits.
    bool CanDoubleStake() const;

    // scene data
    platform::Ref<platform::Image> cardImage;
    platform::AudioClip winClip;  // carried, not played: a right call is silent
    platform::AudioClip loseClip;
    platform::Ref<platform::AudioPlayer> audioSource;
    std::string cardZoneTemplate = "RedBlackCardZone";
    platform::Ref<platform::GameObject> historyZone;  // the strip's parent, inside the overlay
    platform::Ref<platform::Button> redButton;
    platform::Ref<platform::Button> blackButton;
    platform::Ref<platform::Button> collectButton;
    platform::Ref<platform::Text> stakeUI;  // the stake in play
    platform::Ref<OutcomeDisplay> outcome;  // what the last call did
    platform::Ref<RedBlackTable> table;     // found by type when not set

    bool gameIsRunning = false;
    std::vector<std::string> lastCards;
    std::vector<platform::Ref<platform::GameObject>> lastCardsGO;
    std::int32_t Bet = -100;
    float timePassed = 0;
    bool canClick = true;

private:
    void Choose(bool red);
    platform::Sequence pauseGame(float howMuchToWait);
    platform::Sequence exitDouble();
    RedBlackTable* Table();
    void RefreshControls();

    std::string choices_;
    int rightCalls_ = 0;
    std::vector<replay::Call> calls_;
    // What the strip last drew, and into how many copies: it is logged when that changes, not
    // at every flicker.
    std::vector<std::string> drawnCards_;
    std::size_t drawnCopies_ = 0;
};
