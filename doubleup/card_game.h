// The card double-up after a slot win: a dealer card face up and four face down; a picked
// card strictly higher than the dealer's doubles the stake, anything else loses it. After a
// won pick the player doubles again with the whole bank or collects it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "cards/card_vocabulary.h"
#include "doubleup/gamble_table.h"
#include "platform/audio.h"
#include "platform/random.h"
#include "platform/ref.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sequence.h"
#include "platform/ui.h"
#include "profile/round.h"
#include "profile/round_replay.h"

class OutcomeDisplay;

class CardGame : public platform::Component {
public:
    // A card as two indices into the shared tables; compared by value only.
    struct Card {
        static constexpr const std::array<std::string_view, 4>& type = cards::kSuits;
        static constexpr const std::array<std::string_view, 13>& value = cards::kValues;

        std::string GenerateCardName() const { return cards::CardName(valueID, typeID); }
        friend bool operator>(const Card& a, const Card& b) {
            return cards::Beats(a.valueID, b.valueID);
        }

        std::int32_t typeID = 0;
        std::int32_t valueID = 0;
    };

    // Any of the 52 cards, each equally likely; every draw independent (no deck).
    static Card GenerateCard(platform::Random& random);
    // Whether a stake of `amount` can be doubled without leaving 32-bit credits.
    static bool CanDouble(std::int32_t amount);

    static constexpr float WAIT_TIME = 2.5f;

    // What the history says of a gamble: doubles won, and whether it ended by a lost pick or
    // by leaving the table (else the bank was collected).
    static std::string Outcome(int doubles, bool lost, bool left);

    void Start() override;

    // Takes `stake` (a win already in the budget) back out and opens the panel on it; false,
    // with nothing changed, when the save does not take it.
    bool StartGame(std::int32_t stake);
    void Double();
    void SelectCard(int id);
    void Collect();
    void PlaySound(const platform::AudioClip& clip);
    void UpdateUI();
    void hideButtons(bool mode, bool hideCards);
    // Shows `card` (or the back, when null) in slot `id`, turning it over when `spin` is set.
    void AssignImageToCard(int id, const Card* card, bool spin);

    // True from StartGame until Collect: a stake is in play or can be collected.
    bool IsOpen() const { return open_; }
    // What leaving now would forfeit: the stake of an awaited pick, or the bank after a won one.
    std::int32_t StakeInPlay() const { return !open_ ? 0 : gameActive ? bet : bank; }

    // scene data
    platform::Ref<platform::Text> betUI;
    platform::Ref<platform::Text> doubleToUI;
    platform::Ref<platform::Text> bankUI;
    platform::Ref<platform::GameObject> game;
    platform::Ref<GambleTable> gameManager;
    platform::Ref<platform::Button> doubleButton;
    platform::Ref<platform::Button> collectButton;
    std::array<platform::Ref<platform::Button>, 5> cardButtons;
    platform::Ref<platform::AudioPlayer> audioSource;
    platform::AudioClip winSound;
    platform::AudioClip loseSound;
    platform::AudioClip collectSound;
    // What the player sees of a pick: a mark on the picked slot (index 1 to 4) from the press
    // on, and its outcome, told as every table tells one, once its card shows its face.
    std::array<platform::Ref<platform::GameObject>, 5> pickMarks;
    platform::Ref<OutcomeDisplay> outcome;
    platform::Ref<platform::GameObject> pickHint;     // gives its place to the outcome
    platform::Ref<platform::AudioPlayer> turnSource;  // its own player: turns overlap the outcome
    platform::AudioClip turnSound;

    Card leftCard;
    std::int32_t bet = 0;
    std::int32_t doubleTo = 0;
    std::int32_t bank = 0;  // what Collect pays; the table zeroes it to forfeit
    bool gameActive = false;

private:
    platform::Sequence flipAllCardsExceptOne(int pickedID, float secondsToWait);
    // Waits for the picked card's face, then tells the outcome: banner, sound, labels, buttons.
    platform::Sequence RevealOutcome(int pickedID, bool won);
    void ShowOutcome(bool won);
    void ClearOutcome();
    void PlayTurnSound();
    void CancelPendingCollect();
    // What replays the gamble so far; `left` when the player leaves it.
    std::string Replay(bool left) const;

    bool open_ = false;
    Round round_{Round::Game::Gamble};  // the stake the table handed over, in the save
    int doubles_ = 0;                   // won picks of this gamble
    std::vector<replay::Pick> picks_;   // what replays each pick made
    replay::State dealerState_{};       // the engine generator's state before the dealer card
    bool lost_ = false;
    bool doubleRefused_ = false;  // the bank no longer doubles within 32-bit credits
    platform::InvokeId pendingCollect_{};
    bool collectPending_ = false;
};
