/*
 * Runs one card gamble at a time and tracks where its money is. Opening a gamble takes the stake
 * into a saved round and deals at once; each pick then doubles the amount or loses it, and
 * collecting settles the round and closes the panel. The amount sits in bet while a pick is
 * awaited and in bank once it can be collected, so bank is 0 during a pick. A pick is decided and
 * written to the round on the press, while sequences turn the cards and tell the result later.
 * Those delayed steps must not act on a later gamble or a closed panel.
 */
#include "doubleup/card_game.h"

#include <limits>

#include "i18n/texts.h"
#include "platform/log.h"
#include "profile/user.h"
#include "table/flip.h"
#include "table/outcome_display.h"
#include "table/table_texts.h"

CardGame::Card CardGame::GenerateCard(platform::Random& random) {
    Card card;
    card.typeID = random.Range(0, 4);
    card.valueID = random.Range(0, 13);
    return card;
}

// A lost pick takes precedence over leaving, and doubles counts only won picks: two wins and then
// a loss give "lost after 2 doubles", a collect before any pick gives "no pick, stake back".
std::string CardGame::Outcome(int doubles, bool lost, bool left) {
    const std::string won = std::to_string(doubles) + (doubles == 1 ? " double" : " doubles");
    if (lost) return doubles == 0 ? "lost the first pick" : "lost after " + won;
    if (left) return doubles == 0 ? "left the table" : "left the table after " + won;
    return doubles == 0 ? "no pick, stake back" : won + ", collected";
}

bool CardGame::CanDouble(std::int32_t amount) {
    // Half the limit is 1073741823, whose double 2147483646 still fits; one more would overflow.
    // Zero passes here, so Double turns an empty bank away itself.
    return amount >= 0 && amount <= std::numeric_limits<std::int32_t>::max() / 2;
}

void CardGame::Start() {
    if (gameManager) return;
    if (platform::GameObject* table = scene().Find("GameManager")) {
        gameManager = table->GetComponent<GambleTable>();
    }
    if (!gameManager) platform::Log("card game: GameManager not found");
}

bool CardGame::StartGame(std::int32_t stake) {
    // The stake leaves the budget and becomes the collectable bank in one step.
    if (!round_.Open(stake, [stake] {
            return Round::Drawn{stake, Outcome(0, false, false), false,
                                replay::Encode(replay::Gamble{})};
        }))
        return false;
    CancelPendingCollect();
    if (gameManager) gameManager->UpdateInterfaceData();
    if (game) game->SetActive(true);
    open_ = true;
    bank = stake;
    doubles_ = 0;
    picks_.clear();
    lost_ = false;
    Double();
    UpdateUI();
    hideButtons(true, true);
    return true;
}

void CardGame::Double() {
    if (gameActive || bank <= 0) return;
    if (User::GetInstance().SaveFailed()) return;  // only collecting is left
    if (!CanDouble(bank)) {
        platform::Log("card game: a bank of ", bank, " cannot be doubled within 32-bit credits");
        return;
    }
    // The last pick's reveal must not turn over the cards of this one.
    StopAllSequences();
    gameActive = true;
    // The stake leaves bank before the deal: a bank of 50 becomes bet 50, doubleTo 100, bank 0.
    // Closing the panel before the pick therefore pays nothing and counts as leaving. doubleTo has
    // to be computed before bank is cleared.
    bet = bank;
    doubleTo = 2 * bank;
    bank = 0;
    doubleRefused_ = false;
    hideButtons(true, false);
    ClearOutcome();
    dealerState_ = scene().random().StartRound();
    leftCard = GenerateCard(scene().random());
    AssignImageToCard(0, &leftCard, false);
    for (int k = 1; k <= 4; ++k)
        AssignImageToCard(k, nullptr, false);
    UpdateUI();
}

void CardGame::SelectCard(int id) {
    if (!gameActive || id < 1 || id > 4) return;
    gameActive = false;
    const replay::State cardState = scene().random().StartRound();
    // The card is drawn on the press and does not depend on id, which only decides where it is
    // shown and is recorded with the pick.
    const Card card = GenerateCard(scene().random());
    picks_.push_back({dealerState_, cardState, id});
    AssignImageToCard(id, &card, true);
    PlayTurnSound();
    if (auto& mark = pickMarks[static_cast<std::size_t>(id)]) mark->SetActive(true);
    StartSequence(flipAllCardsExceptOne(id, 0.4f));
    // The outcome is settled (and saved) now; the player is told when the card shows its face.
    const bool won = card > leftCard;
    if (won) {
        const std::int32_t stake = bet;  // Double kept it below half the limit
        bet = 2 * stake;
        bank = 2 * stake;
        // From a stake of 600000000 the bank becomes 1200000000, which fits but is over
        // 1073741823: the next double is refused, doubleTo stays at the bank and its label shows a
        // dash.
        doubleRefused_ = !CanDouble(bank);
        doubleTo = doubleRefused_ ? bank : 2 * bank;
        if (doubleRefused_) {
            platform::Log("card game: a bank of ", bank,
                          " cannot be doubled within 32-bit credits");
        }
        ++doubles_;
        // A crash now collects the bank: the history says so.
        round_.Raise(bank, Outcome(doubles_, lost_, false), Replay(false));
    } else {
        bank = 0;
        lost_ = true;
        round_.Raise(0, Outcome(doubles_, lost_, false), Replay(false));
        pendingCollect_ = Invoke(
            [this] {
                // Reset before Collect, which would otherwise try to cancel the very call that is
                // running.
                collectPending_ = false;
                Collect();
            },
            WAIT_TIME);
        collectPending_ = true;
    }
    StartSequence(RevealOutcome(id, won));
}

platform::Sequence CardGame::RevealOutcome(int pickedID, bool won) {
    const auto& button = cardButtons[static_cast<std::size_t>(pickedID)];
    platform::GameObject* holder = button ? button->gameObject().parent() : nullptr;
    const Flip* flip = holder != nullptr ? holder->GetComponent<Flip>() : nullptr;
    // Waits only while the card is turning and its back still shows; without a Flip on the holder
    // the outcome is told straight away.
    while (flip != nullptr && flip->spinning && !flip->faceShown())
        co_await platform::Wait(0);
    if (open_) ShowOutcome(won);
}

void CardGame::ShowOutcome(bool won) {
    if (won) {
        hideButtons(false, false);
        // Has to follow hideButtons, which has just enabled both buttons; a bank too large to
        // double can then only be collected.
        if (doubleRefused_ && doubleButton) doubleButton->interactable = false;
        PlaySound(winSound);
    } else {
        PlaySound(loseSound);
    }
    if (outcome) {
        if (won) {
            outcome->ShowBanner([bank = bank] { return table_texts::WinTitle(bank); },
                                [] { return table_texts::DoubleRight(true); });
        } else {
            outcome->ShowLine([] { return table_texts::DoubleWrong(true); });
        }
    }
    if (pickHint) pickHint->SetActive(false);
    UpdateUI();
}

void CardGame::ClearOutcome() {
    if (outcome) outcome->Clear();
    if (pickHint) pickHint->SetActive(true);
    for (auto& mark : pickMarks) {
        if (mark) mark->SetActive(false);
    }
}

void CardGame::Collect() {
    // A lost pick's automatic collect belongs to that gamble only.
    CancelPendingCollect();
    // Read before open_ is cleared, because it decides whether anything is paid. bank keeps its
    // value after closing, so this is what stops a second call from paying it again.
    const bool wasOpen = open_;
    const std::int32_t paid = wasOpen ? bank : 0;
    open_ = false;
    gameActive = false;
    if (game) game->SetActive(false);
    if (gameManager) {
        gameManager->SetLastWonCredits(paid);
        gameManager->ShowWonCredits(paid);
        gameManager->SetGambleButton(false);
        if (wasOpen) gameManager->ShowGambleOutcome(paid, doubles_);
    }
    if (wasOpen) {
        // Nothing paid without a lost pick: the table zeroed the bank as it was left.
        const bool left = paid == 0 && !lost_;
        const std::string outcome = Outcome(doubles_, lost_, left);
        if (left) {
            round_.Forfeit(outcome, Replay(true));
        } else {
            // The bank reaches the budget as the pending record of the gamble goes.
            round_.Settle(paid, outcome, Replay(false));
        }
    }
    if (gameManager) gameManager->UpdateInterfaceData();
    if (paid > 0) PlaySound(collectSound);
}

void CardGame::PlaySound(const platform::AudioClip& clip) {
    if (!audioSource) return;
    audioSource->clip = clip;
    audioSource->Play();
}

void CardGame::UpdateUI() {
    if (betUI) betUI->Say([bet = bet] { return i18n::Tr("BET") + "\n" + i18n::Count(bet); });
    if (doubleToUI) {
        doubleToUI->Say([refused = doubleRefused_, doubleTo = doubleTo] {
            return i18n::Tr("DOUBLE TO") + "\n" +
                   (refused ? std::string("-") : i18n::Count(doubleTo));
        });
    }
    if (bankUI) bankUI->Say([bank = bank] { return i18n::Tr("BANK") + "\n" + i18n::Count(bank); });
}

// With mode true the double and collect buttons are disabled. The card slots go the other way:
// when hideCards is set, they and their holders are shown for mode true and hidden for false.
void CardGame::hideButtons(bool mode, bool hideCards) {
    if (doubleButton) doubleButton->interactable = !mode;
    if (collectButton) collectButton->interactable = !mode;
    if (!hideCards) return;
    for (auto& button : cardButtons) {
        if (!button) continue;
        button->gameObject().SetActive(mode);
        if (platform::GameObject* holder = button->gameObject().parent()) holder->SetActive(mode);
    }
}

void CardGame::AssignImageToCard(int id, const Card* card, bool spin) {
    if (id < 0 || id >= static_cast<int>(cardButtons.size())) return;
    auto& button = cardButtons[static_cast<std::size_t>(id)];
    if (!button) return;
    const std::string path = card != nullptr ? cards::PicturePath(card->GenerateCardName())
                                             : std::string(cards::kBackPicture);
    ShowCard(*button, path, spin);
}

// The other three faces are drawn only after the result is settled and are for show; with no deck
// kept, they can repeat the picked card. Double stops this sequence if the player goes on before
// the wait ends.
platform::Sequence CardGame::flipAllCardsExceptOne(int pickedID, float secondsToWait) {
    co_await platform::Wait(secondsToWait);
    for (int k = 1; k <= 4; ++k) {
        if (k == pickedID) continue;
        const Card card = GenerateCard(scene().random());
        AssignImageToCard(k, &card, true);
    }
    PlayTurnSound();  // once for the three: they turn together
}

void CardGame::PlayTurnSound() {
    if (!turnSource) return;
    turnSource->clip = turnSound;
    turnSource->Play();
}

std::string CardGame::Replay(bool left) const {
    return replay::Encode(replay::Gamble{picks_, left});
}

// collectPending_ tells whether a call is still to come; pendingCollect_ alone cannot, as it keeps
// its old id after the call has run.
void CardGame::CancelPendingCollect() {
    if (!collectPending_) return;
    CancelInvoke(pendingCollect_);
    collectPending_ = false;
}
