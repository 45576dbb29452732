#include "poker/poker_game_manager.h"

#include <tuple>
#include <utility>

#include "doubleup/card_game.h"
#include "doubleup/red_black_manager.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "poker/card_vocabulary.h"
#include "poker/hand_kind.h"
#include "profile/credits.h"
#include "profile/user.h"
#include "table/ammount_frame_update.h"
#include "table/big_win.h"
#include "table/flip.h"

namespace {

constexpr platform::Vec3 kOverlayScale{0.75f, 0.75f, 1};
constexpr std::string_view kHistoryGame = "poker";

}  // namespace

void PokerGameManager::Start() {
    handGenerator = std::make_unique<HandGenerator>();
    UpdateInterfaceData();
    InitialiseCanvas();
}

void PokerGameManager::Update() {
    if (!timerActive) return;
    // A big win is seen once the cards show it, before its double-up opens over it (its
    // credit waits saved meanwhile).
    if (bigWin && bigWin->Showing()) return;
    timePassed += time().deltaTime;
    if (bigWinDue_ && timePassed >= kCardsShownAfter) {
        bigWinDue_ = false;
        if (bigWin && bigWin->Show(handValue, dealStake_)) return;
    }
    if (timePassed > targetTime) {
        timerActive = false;
        timePassed = 0;
        if (handValue > 0) StartDoubleGame(handValue);
        canFlip = true;
        if (topBar) topBar->UpdateButtons();
    }
}

bool PokerGameManager::AcceptsDeal() const {
    // Cheap tests first: the bet read logs a line.
    if (!canFlip || redBlack() != nullptr) return false;
    if (confirmPanel && confirmPanel->IsOpen()) return false;
    User& user = User::GetInstance();
    return !user.SaveFailed() && user.CurrentBet() <= user.Budget();
}

void PokerGameManager::Flip() {
    User& user = User::GetInstance();
    if (canFlip && user.SaveFailed()) {
        if (!refusedForSave_)
            platform::Log("poker table: the save takes no writes; no deal starts");
        refusedForSave_ = true;
        return;
    }
    refusedForSave_ = false;
    if (!AcceptsDeal()) return;
    if (!handGenerator) handGenerator = std::make_unique<HandGenerator>();
    RollFromShown(WonLabel(), 0);
    UpdateInterfaceData();
    canFlip = false;
    {
        // The stake, the drawn hand and its win land together: a crash before the collect
        // pays the win, with its experience, at the next start.
        platform::PreferencesTransaction transaction(user.Store());
        dealStake_ = user.CurrentBet();
        user.AddBudget(-static_cast<std::int64_t>(dealStake_));
        std::tie(cards, patternID) = handGenerator->GenerateHandAndEvaluate();
        handValue = PriceOfHand();
        user.SetPokerPendingWin(handValue);
        handOpen_ = handValue > 0;
        bigWinDue_ = handOpen_;
        if (handOpen_) {
            // What the history says of this hand if a crash leaves its win to the next start.
            user.SetPendingRound(kHistoryGame, dealStake_, handValue, HandOutcome({}));
        } else {
            SettleHand(0, "");
        }
    }
    platform::Log("cards = ", cards.size());
    for (const auto& [name, flag] : cards)
        platform::Log("card = (", name, ", ", flag, ")");
    for (int i = 0; i < kCards && i < static_cast<int>(cards.size()); ++i) {
        if (platform::GameObject* glow = Highlight(i)) glow->SetActive(false);
    }
    for (int i = 0; i < kCards; ++i)
        AssignImageToCard(i, true);
    Evaluate();
    UpdateLevelInfo();
}

void PokerGameManager::Evaluate() {
    handValue = HandValue();
    RollFromShown(WonLabel(), handValue);
    if (cardGame) {
        cardGame->PlaySound(handValue != 0 ? cardGame->winSound : cardGame->loseSound);
    }
    targetTime = handValue != 0 ? kPauseAfterWin : kPauseAfterLoss;
    timerActive = true;
    UpdateInterfaceData();
    ShowHandLabel();
}

std::int32_t PokerGameManager::HandValue() {
    for (int i = 0; i < kCards && i < static_cast<int>(cards.size()); ++i) {
        if (cards[static_cast<std::size_t>(i)].second == 0) continue;
        if (platform::GameObject* glow = Highlight(i)) glow->SetActive(true);
    }
    return PriceOfHand();
}

std::int32_t PokerGameManager::PriceOfHand() const {
    // Priced on the stake taken at the deal: a bet changed during the pause changes nothing.
    return SaturatingAdd(
        0, static_cast<std::int64_t>(dealStake_) * HandGenerator::GetMoneyWon(patternID),
        "hand value");
}

void PokerGameManager::ShowHandLabel() {
    if (!handLabel) return;
    const std::int32_t multiplier = HandGenerator::GetMoneyWon(patternID);
    if (multiplier == 0) {
        handLabel->text = "NO WIN - THREE OF A KIND OR BETTER PAYS";
        return;
    }
    handLabel->text = HandKindTitle(patternID) + "   " + std::to_string(multiplier) + " x " +
                      std::to_string(dealStake_) + " = " + std::to_string(handValue);
}

void PokerGameManager::AssignImageToCard(int ID, bool spin) {
    if (ID < 0 || ID >= kCards) return;
    const auto& button = cardButtons[static_cast<std::size_t>(ID)];
    if (!button) return;
    const bool named = cards.size() >= kCards && !cards[static_cast<std::size_t>(ID)].first.empty();
    const std::string path = named ? cards::PicturePath(cards[static_cast<std::size_t>(ID)].first)
                                   : std::string(cards::kBackPicture);
    ShowCard(*button, path, spin);
}

void PokerGameManager::StartDoubleGame(std::int32_t startBet) {
    // Over the table but under the confirm panel, which must cover it.
    platform::GameObject* parent = gameObject().parent();
    if (parent == nullptr) parent = &gameObject();
    platform::GameObject& overlay = scene().Instantiate(redBlackTemplate, parent);
    overlay.SetSiblingIndex(parent->childCount());
    if (confirmPanel) confirmPanel->gameObject().SetSiblingIndex(parent->childCount());
    overlay.localPosition = {0, 0, 0};
    overlay.localScale = kOverlayScale;
    auto* game = overlay.GetComponent<RedBlackManager>();
    if (game == nullptr) {
        platform::Log("poker table: the template ", redBlackTemplate, " has no red/black game");
        return;
    }
    game->table = this;
    game->Bet = startBet;
    redBlackManager = game;
}

void PokerGameManager::Finish(std::int32_t won) {
    RollFromShown(WonLabel(), won);
    User& user = User::GetInstance();
    std::int32_t levelReward = 0;
    {
        // Alone, or inside the red/black game's settling transaction.
        platform::PreferencesTransaction transaction(user.Store());
        // A level reached here pays its reward now, with the popup below, once.
        levelReward = user.AddExperienceForWin(won);
        const RedBlackManager* game = redBlack();
        SettleHand(won, game != nullptr ? game->Choices() : std::string());
    }
    if (levelReward > 0) {
        platform::Log("level-up: reward ", levelReward);
        if (topBar) topBar->ShowLevelUp(levelReward);
    }
    UpdateInterfaceData();
}

void PokerGameManager::SettleHand(std::int32_t won, const std::string& choices) {
    User& user = User::GetInstance();
    user.SetPokerPendingWin(0);
    user.RecordRound(kHistoryGame, dealStake_, won, HandOutcome(choices));
    handOpen_ = false;
    platform::Log("deal: stake ", dealStake_, " won ", won);
}

void PokerGameManager::CollectSound() {
    if (cardGame) cardGame->PlaySound(cardGame->collectSound);
}

std::string PokerGameManager::HandOutcome(const std::string& choices) const {
    std::string outcome = HandKindName(patternID);
    if (!choices.empty()) outcome += ", " + choices;
    return outcome;
}

void PokerGameManager::StakeChanged(std::int32_t stake) {
    User& user = User::GetInstance();
    user.SetPokerPendingWin(stake);
    const RedBlackManager* game = redBlack();
    user.SetPendingRound(kHistoryGame, dealStake_, stake,
                         HandOutcome(game != nullptr ? game->Choices() : std::string()));
}

void PokerGameManager::OnDisable() {
    if (RedBlackManager* game = redBlack()) {
        if (handOpen_) {
            // The player confirmed leaving (or the game closed): the stake in play is lost.
            platform::Log("poker table: left with ", game->StakeInPlay(), " in play; it is lost");
            User& user = User::GetInstance();
            platform::PreferencesTransaction transaction(user.Store());
            const std::string& choices = game->Choices();
            SettleHand(0, choices.empty() ? "left" : choices + ", left");
        }
        scene().Destroy(game->gameObject());
        redBlackManager = nullptr;
    }
    if (platform::Text* won = WonLabel()) won->text = std::to_string(0);
    RollCounter(WonLabel(), 0, 0);
    // A hand whose pause still runs keeps the table: it opens its double-up when shown again.
    canFlip = !timerActive;
    for (int i = 0; i < kCards; ++i) {
        AssignImageToCard(i, false);
        if (platform::Image* image = CardImage(i)) {
            image->sprite = scene().resources().LoadSprite(cards::kBackPicture);
        }
        if (platform::GameObject* glow = Highlight(i)) glow->SetActive(false);
    }
    if (handLabel) handLabel->text.clear();
    if (confirmPanel) confirmPanel->Stay();
    StopAllSequences();
    UICleanUP(false);
    platform::Log("ff");
}

void PokerGameManager::UICleanUP(bool /*shrink: no effect on this table*/) {
    StopAllSequences();
    if (platform::Text* won = WonLabel()) won->text = std::to_string(0);
    if (RedBlackManager* game = redBlack()) scene().Destroy(*game);
}

bool PokerGameManager::AllowLeave(std::function<void()> leave) {
    const RedBlackManager* game = redBlack();
    return ConfirmLeave(confirmPanel.get(), game != nullptr ? game->StakeInPlay() : 0,
                        std::move(leave));
}

RedBlackManager* PokerGameManager::redBlack() const {
    RedBlackManager* game = redBlackManager.get();
    if (game == nullptr || game->gameObject().destroyPending()) return nullptr;
    return game;
}

void PokerGameManager::UpdateInterfaceData() {
    if (topBar) topBar->UpdateInterfaceData();
}

void PokerGameManager::UpdateTopBar() {
    if (topBar) topBar->UpdateTopBar();
}

void PokerGameManager::UpdateLevelInfo() {
    if (topBar) topBar->UpdateLevelInfo();
}

void PokerGameManager::InitialiseCanvas() {
    scene().canvas().scaleFactor = platform::Canvas::ScaleFactorFor(scene().screenSize);
}

void PokerGameManager::ClosePopUp() {
    if (topBar) topBar->ClosePopUp();
}

void PokerGameManager::IncreaseBet() {
    if (topBar) topBar->IncreaseBet();
}

void PokerGameManager::DecreaseBet() {
    if (topBar) topBar->DecreaseBet();
}

void PokerGameManager::AddCreditsWonFromLine(std::int32_t amount) {
    User::GetInstance().AddBudget(amount);
}

platform::Image* PokerGameManager::CardImage(int slot) const {
    const auto& button = cardButtons[static_cast<std::size_t>(slot)];
    return button ? button->gameObject().GetComponent<platform::Image>() : nullptr;
}

platform::GameObject* PokerGameManager::Highlight(int slot) const {
    const auto& button = cardButtons[static_cast<std::size_t>(slot)];
    platform::GameObject* holder = button ? button->gameObject().parent() : nullptr;
    return holder != nullptr ? holder->GetChild(2) : nullptr;
}
