/*
 * Carries a poker hand from the press of the deal button to its payment or loss. Flip takes the
 * stake and draws the hand in one saved step, and Evaluate then starts a timed pause that Update
 * counts. The outcome is told within that pause, and a winning hand opens the red/black overlay at
 * its end. The overlay gets this table as its `table`, whose StakeChanged and Finish write to the
 * same saved round, hand_. Hiding the table forfeits a double-up still open, while canFlip and
 * redBlack() together hold back the next deal.
 */
#include "poker/poker_game_manager.h"

#include <tuple>
#include <utility>

#include "cards/card_vocabulary.h"
#include "doubleup/card_game.h"
#include "doubleup/red_black_manager.h"
#include "platform/log.h"
#include "poker/hand_kind.h"
#include "poker/hand_words.h"
#include "profile/credits.h"
#include "profile/user.h"
#include "table/ammount_frame_update.h"
#include "table/big_win.h"
#include "table/flip.h"
#include "table/outcome_display.h"
#include "table/table_texts.h"

namespace {

// Shrinks the 1920 x 1080 overlay to 1440 x 810 table units. BuildRedBlack lays out its shade and
// phone captions for this factor, so the two change together.
constexpr platform::Vec3 kOverlayScale{0.75f, 0.75f, 1};

// Called where a round closes: at the deal when nothing was won, else after a settled collect or a
// forfeit.
void LogDeal(const Round& hand) {
    platform::Log("deal: stake ", hand.Stake(), " won ", hand.Win());
}

}  // namespace

void PokerGameManager::Start() {
    handGenerator = std::make_unique<HandGenerator>();
    UpdateInterfaceData();
    InitialiseCanvas();
}

// timePassed runs on from the deal and goes back to 0 when the pause ends, so the next hand counts
// from the start. While a big win shows, the clock stands still.
void PokerGameManager::Update() {
    if (!timerActive) return;
    // A big win is seen once the cards show it, before its double-up opens over it (its
    // credit waits saved meanwhile).
    if (bigWin && bigWin->Showing()) return;
    timePassed += time().deltaTime;
    if (outcomeDue_ && timePassed >= kCardsShownAfter) {
        outcomeDue_ = false;
        ShowHandOutcome();
        if (bigWin && bigWin->Showing()) return;
    }
    // After a loss the pause is as long as the wait for the cards, 0.8 s. A frame that brings the
    // clock to 0.81 tells the outcome and ends the pause in one call; at exactly 0.8 the outcome
    // comes now and the end one frame later.
    if (timePassed > targetTime) {
        timerActive = false;
        timePassed = 0;
        if (handValue > 0) StartDoubleGame(handValue);
        // Set even when the overlay has just opened: AcceptsDeal then refuses because redBlack()
        // is not null.
        canFlip = true;
        if (topBar) topBar->UpdateButtons();
    }
}

bool PokerGameManager::AcceptsDeal() const {
    // Cheap tests first: the bet read logs a line.
    if (!canFlip || redBlack() != nullptr) return false;
    if (confirmPanel && confirmPanel->IsOpen()) return false;
    User& user = User::GetInstance();
    // A bet equal to the whole budget still deals: 10 on a budget of 10 passes.
    return !user.SaveFailed() && user.CurrentBet() <= user.Budget();
}

void PokerGameManager::Flip() {
    User& user = User::GetInstance();
    // The flag keeps repeated presses to one log line. A press that gets past this test clears it,
    // so a later refusal is logged again.
    if (canFlip && user.SaveFailed()) {
        if (!refusedForSave_)
            platform::Log("poker table: the save takes no writes; no deal starts");
        refusedForSave_ = true;
        return;
    }
    refusedForSave_ = false;
    if (!AcceptsDeal()) return;
    // Makes the generator if it is missing, so a deal does not depend on Start having run.
    if (!handGenerator) handGenerator = std::make_unique<HandGenerator>();
    RollFromShown(WonLabel(), 0);
    UpdateInterfaceData();
    // The stake, the drawn hand and its win land together: a crash before the collect pays
    // the win, with its experience, at the next start. A hand without a win ends here.
    const std::int32_t stake = user.CurrentBet();
    std::vector<std::pair<std::string, std::int32_t>> hand;
    std::int32_t pattern = -1;
    replay::Hand dealt;
    // The lambda fills hand, pattern and dealt by reference. They stay local until the save has
    // succeeded, so a refused deal leaves the table's cards and pattern as they were.
    const bool saved = hand_.Open(stake, [&] {
        // Both generators' states are taken before the draw: a replay must begin from the states
        // that led to this hand, not from those after it.
        dealt.hand = handGenerator->rnd.StartRound();
        dealt.shuffle = HandGenerator::rng.StartRound();
        std::tie(hand, pattern) = handGenerator->GenerateHandAndEvaluate();
        const std::int32_t win = PriceOfHand(stake, pattern);
        return Round::Drawn{win, HandOutcome(pattern, {}), win == 0, replay::Encode(dealt)};
    });
    if (!saved) {
        // The save undid the stake and the draw: no hand is dealt.
        UpdateInterfaceData();
        return;
    }
    // The last hand's win goes as this one is dealt.
    ClearHandOutcome();
    // Past this point the deal stands. Set earlier, it would leave the table locked after a
    // refused save, as no pause would run to set it back.
    canFlip = false;
    dealt_ = dealt;
    cards = std::move(hand);
    patternID = pattern;
    handValue = hand_.Win();
    // Must follow ClearHandOutcome, which sets it to false; the other way round this hand would
    // not be told.
    outcomeDue_ = true;
    if (!hand_.IsOpen()) LogDeal(hand_);
    platform::Log("cards = ", cards.size());
    for (const auto& [name, flag] : cards)
        platform::Log("card = (", name, ", ", flag, ")");
    for (int i = 0; i < kCards && i < static_cast<int>(cards.size()); ++i) {
        if (platform::GameObject* glow = Highlight(i)) glow->SetActive(false);
    }
    // Reads the names from `cards`, so the new hand has to be in place first.
    for (int i = 0; i < kCards; ++i)
        AssignImageToCard(i, true);
    Evaluate();
    UpdateLevelInfo();
}

// Works on the hand Flip has stored, and leaves the end of the pause to Update.
void PokerGameManager::Evaluate() {
    handValue = HandValue();
    RollFromShown(WonLabel(), handValue);
    // A big win is celebrated with a sound of its own once its cards show.
    const bool celebrated = !BigWin::TitleFor(handValue, hand_.Stake()).empty();
    if (cardGame && !celebrated) {
        cardGame->PlaySound(handValue != 0 ? cardGame->winSound : cardGame->loseSound);
    }
    targetTime = handValue != 0 ? kPauseAfterWin : kPauseAfterLoss;
    timerActive = true;
    UpdateInterfaceData();
}

// Besides returning the price, lights the glow of each card whose flag is not 0. The price comes
// from the stake and the pattern alone; the flags play no part in it.
std::int32_t PokerGameManager::HandValue() {
    for (int i = 0; i < kCards && i < static_cast<int>(cards.size()); ++i) {
        if (cards[static_cast<std::size_t>(i)].second == 0) continue;
        if (platform::GameObject* glow = Highlight(i)) glow->SetActive(true);
    }
    return PriceOfHand(hand_.Stake(), patternID);
}

// The product is made in 64 bits so that it cannot wrap before SaturatingAdd: a stake of
// 1,000,000,000 at a multiplier of 3 is 3,000,000,000, more than 32 signed bits hold.
std::int32_t PokerGameManager::PriceOfHand(std::int32_t stake, std::int32_t pattern) {
    // Priced on the stake taken at the deal: a bet changed during the pause changes nothing.
    return SaturatingAdd(0, static_cast<std::int64_t>(stake) * HandGenerator::GetMoneyWon(pattern),
                         "hand value");
}

void PokerGameManager::ShowHandOutcome() {
    const std::int32_t multiplier = HandGenerator::GetMoneyWon(patternID);
    LightPayRow(multiplier > 0 ? patternID : -1);
    if (!outcome) return;
    if (multiplier == 0) {
        outcome->ShowLine([] { return table_texts::HandLoss(); });
        return;
    }
    // The function keeps its own copies of pattern, multiplier and stake, so its words describe
    // this hand whenever they are made, even if the members have changed.
    outcome->ShowWin(handValue, hand_.Stake(),
                     [pattern = patternID, multiplier, stake = hand_.Stake()] {
                         return table_texts::HandWin(HandWords(pattern), multiplier, stake);
                     });
}

// Sets the sprite of each box, lit or not, so lighting one row also puts out the row lit before.
// With -1 no box of the strip matches and all go dark.
void PokerGameManager::LightPayRow(std::int32_t pattern) {
    for (auto& [kind, box] : payBoxes) {
        if (box) box->sprite = kind == pattern ? payBoxLitSprite : payBoxSprite;
    }
}

// Also drops an outcome that is still due, so Update cannot tell the old hand after its traces are
// gone.
void PokerGameManager::ClearHandOutcome() {
    outcomeDue_ = false;
    LightPayRow(-1);
    if (outcome) outcome->Clear();
    for (int i = 0; i < kCards; ++i) {
        if (platform::GameObject* glow = Highlight(i)) glow->SetActive(false);
    }
}

void PokerGameManager::AssignImageToCard(int ID, bool spin) {
    if (ID < 0 || ID >= kCards) return;
    const auto& button = cardButtons[static_cast<std::size_t>(ID)];
    if (!button) return;
    // With fewer than five cards, as before the first deal, each slot shows the back, even one
    // that has a name.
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
    // The overlay goes to the end first and the confirm panel after it. In the other order the
    // overlay would cover the panel's question.
    overlay.SetSiblingIndex(parent->childCount());
    if (confirmPanel) confirmPanel->gameObject().SetSiblingIndex(parent->childCount());
    overlay.localPosition = {0, 0, 0};
    overlay.localScale = kOverlayScale;
    auto* game = overlay.GetComponent<RedBlackManager>();
    if (game == nullptr) {
        platform::Log("poker table: the template ", redBlackTemplate, " has no red/black game");
        return;
    }
    // From here the overlay can report to this table, and once redBlackManager is set, redBlack()
    // finds it for deals, replays and leaving.
    game->table = this;
    game->Bet = startBet;
    redBlackManager = game;
}

void PokerGameManager::Finish(std::int32_t won, const Round::Alongside& alongside) {
    RollFromShown(WonLabel(), won);
    // The win, its experience and a level reward it reaches land together; the reward
    // shows its popup below, once.
    const RedBlackManager* game = redBlack();
    const bool settled =
        hand_.Settle(won, HandOutcome(patternID, game != nullptr ? game->Choices() : std::string()),
                     HandReplay(false), alongside);
    if (settled) LogDeal(hand_);
    // A lost double-up leaves nothing of the hand's win on the table; a collect shows what it
    // paid.
    const int doubles = game != nullptr ? game->RightCalls() : 0;
    // Three cases: a loss clears the table, a collect after right calls gets a new banner, and a
    // collect without any call changes nothing, as the hand's own banner is still right. A win of
    // 50 called right twice arrives as 200 with doubles 2.
    if (won <= 0) {
        ClearHandOutcome();
    } else if (outcome && doubles > 0) {
        outcome->ShowBanner([won] { return table_texts::WinTitle(won); },
                            [doubles] { return table_texts::DoubleCollected(doubles); });
    }
    // If the round was not settled the reward counts as 0, and no popup promises credit that the
    // save did not take.
    const std::int32_t levelReward = settled ? hand_.LevelReward() : 0;
    if (levelReward > 0) {
        platform::Log("level-up: reward ", levelReward);
        if (topBar) topBar->ShowLevelUp(levelReward);
    }
    UpdateInterfaceData();
}

void PokerGameManager::CollectSound() {
    if (cardGame) cardGame->PlaySound(cardGame->collectSound);
}

// A full house left without a call reads "Full House, left"; with no choices the name stands
// alone.
std::string PokerGameManager::HandOutcome(std::int32_t pattern, const std::string& choices) {
    std::string outcome = HandKindName(pattern);
    if (!choices.empty()) outcome += ", " + choices;
    return outcome;
}

// The stake goes to the round with the calls made so far, as text and as replay, so all three
// describe the same moment.
void PokerGameManager::StakeChanged(std::int32_t stake, const Round::Alongside& alongside) {
    const RedBlackManager* game = redBlack();
    hand_.Raise(stake, HandOutcome(patternID, game != nullptr ? game->Choices() : std::string()),
                HandReplay(false), alongside);
}

void PokerGameManager::OnDisable() {
    if (RedBlackManager* game = redBlack()) {
        if (hand_.IsOpen()) {
            // The player confirmed leaving (or the game closed): the stake in play is lost.
            platform::Log("poker table: left with ", game->StakeInPlay(), " in play; it is lost");
            const std::string& choices = game->Choices();
            if (hand_.Forfeit(HandOutcome(patternID, choices.empty() ? "left" : choices + ", left"),
                              HandReplay(true)))
                LogDeal(hand_);
        }
        // Must come after the forfeit: its text refers to the game's choices, and HandReplay gets
        // the calls through redBlack(), which returns null once the object waits for destruction.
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
    LightPayRow(-1);
    if (outcome) outcome->Clear();
    if (confirmPanel) confirmPanel->Stay();
    StopAllSequences();
    UICleanUP(false);
    platform::Log("poker table: hidden");
}

void PokerGameManager::UICleanUP(bool /*shrink: no effect on this table*/) {
    StopAllSequences();
    if (platform::Text* won = WonLabel()) won->text = std::to_string(0);
    // Does nothing when OnDisable calls it, since the overlay is already given up there. Otherwise
    // it passes the game component to Destroy, not the overlay object.
    if (RedBlackManager* game = redBlack()) scene().Destroy(*game);
}

// Works on a copy, so dealt_ keeps the bare deal and each call adds the current red/black calls
// afresh.
std::string PokerGameManager::HandReplay(bool left) const {
    replay::Hand hand = dealt_;
    if (const RedBlackManager* game = redBlack()) hand.calls = game->Calls();
    hand.left = left;
    return replay::Encode(hand);
}

// Just an open red/black game counts as a stake. During the pause after a deal 0 is passed on, as
// that hand stays with the table.
bool PokerGameManager::AllowLeave(std::function<void()> leave) {
    const RedBlackManager* game = redBlack();
    return ConfirmLeave(confirmPanel.get(), game != nullptr ? game->StakeInPlay() : 0,
                        std::move(leave));
}

// An overlay waiting to be destroyed counts as gone at once, so nothing in the same frame reads
// its stake or calls.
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

// Does not check `slot`: callers pass 0 to 4. An unset button gives null.
platform::Image* PokerGameManager::CardImage(int slot) const {
    const auto& button = cardButtons[static_cast<std::size_t>(slot)];
    return button ? button->gameObject().GetComponent<platform::Image>() : nullptr;
}

// The button's parent is the card slot, whose children BuildCards makes in the order shadow, card,
// highlight: hence index 2.
platform::GameObject* PokerGameManager::Highlight(int slot) const {
    const auto& button = cardButtons[static_cast<std::size_t>(slot)];
    platform::GameObject* holder = button ? button->gameObject().parent() : nullptr;
    return holder != nullptr ? holder->GetChild(2) : nullptr;
}
