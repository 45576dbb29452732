/*
 * Runs the red/black overlay on a stake held in Bet. Card faces flicker until a colour is called;
 * the call draws the real card, doubles Bet or sets it to 0, and reports the result to the poker
 * table, and the object destroys itself after a loss or a collect. canClick gates the presses and
 * gameIsRunning the flicker, and the two are switched separately. The strip of recent cards exists
 * as names in lastCards, as stored preferences and as scene copies; a new card enters lastCards
 * first, is stored with the result, and reaches the pictures only when the flicker runs again.
 */
#include "doubleup/red_black_manager.h"

#include "cards/card_vocabulary.h"
#include "doubleup/card_game.h"
#include "i18n/texts.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "profile/user.h"
#include "table/outcome_display.h"
#include "table/table_texts.h"

namespace {

// The strip's slots, left to right from the newest card.
constexpr float kHistoryX[RedBlackManager::kHistory] = {-365, 0, 365, 730};

}  // namespace

std::pair<platform::Sprite, std::string> RedBlackManager::getRandomCard(platform::Scene& scene) {
    std::string name = CardGame::GenerateCard(scene.random()).GenerateCardName();
    platform::Sprite sprite = scene.resources().LoadSprite("Images\\Cards\\" + name);
    return {sprite, std::move(name)};
}

// Compares with each of the 52 names built from the tables, so the match is exact:
// "queen_of_hearts" passes, "Queen_of_hearts" does not.
bool RedBlackManager::IsCardName(const std::string& name) {
    for (std::size_t v = 0; v < cards::kValues.size(); ++v) {
        for (std::size_t s = 0; s < cards::kSuits.size(); ++s) {
            if (name == cards::CardName(static_cast<std::int32_t>(v), static_cast<std::int32_t>(s)))
                return true;
        }
    }
    return false;
}

bool RedBlackManager::CanDoubleStake() const {
    return CardGame::CanDouble(Bet);
}

void RedBlackManager::OnEnable() {
    gameIsRunning = true;
    initLastCards();
    RefreshControls();
}

void RedBlackManager::Update() {
    timePassed += time().deltaTime;
    // timePassed goes on growing while gameIsRunning is false, so once it is past the step the
    // face changes in the first frame after the flicker resumes. A long frame still draws one
    // face, as the timer restarts from 0.
    if (timePassed > kFlickerStep && gameIsRunning) {
        // Drawn with reduce motion too, so that the rounds draw the same; only its back shows.
        platform::Sprite face = getRandomCard(scene()).first;
        if (User::GetInstance().Settings().Current().reduceMotion)
            face = scene().resources().LoadSprite(cards::kBackPicture);
        if (cardImage) cardImage->sprite = face;
        timePassed = 0;
        updateLastCardsGO();
    }
    RefreshControls();
}

void RedBlackManager::RefreshControls() {
    // Collecting needs only canClick, so a stake too large to double can still be taken.
    const bool doubles = canClick && CanDoubleStake();
    if (redButton) redButton->interactable = doubles;
    if (blackButton) blackButton->interactable = doubles;
    if (collectButton) collectButton->interactable = canClick;
    if (stakeUI) {
        stakeUI->Say(
            [stake = Bet < 0 ? 0 : Bet] { return i18n::Tr("STAKE") + "\n" + i18n::Count(stake); });
    }
}

void RedBlackManager::ChooseRed() {
    Choose(true);
}

void RedBlackManager::ChooseBlack() {
    Choose(false);
}

void RedBlackManager::Choose(bool red) {
    if (!canClick) return;
    if (!CanDoubleStake()) {
        platform::Log("red/black: a stake of ", Bet,
                      " cannot be doubled within 32-bit credits; collect it");
        return;
    }
    canClick = false;
    // The state has to be taken directly before ChooseCard draws, so that the recorded call goes
    // with this card.
    const replay::State card = scene().random().StartRound();
    const bool black = ChooseCard();
    // ChooseCard returns true for black: a red call wins on false, a black call on true.
    const bool won = red ? !black : black;
    calls_.push_back({red, card});
    if (!choices_.empty()) choices_ += ", ";
    choices_ += std::string(red ? "red" : "black") + (won ? " right" : " wrong");
    checkWin(won);
}

bool RedBlackManager::ChooseCard() {
    gameIsRunning = false;
    auto [sprite, name] = getRandomCard(scene());
    lastCards.insert(lastCards.begin(), name);
    lastCards.resize(kHistory);
    if (cardImage) cardImage->sprite = sprite;
    if (!cards::IsRed(name)) {
        platform::Log("Black card");
        return true;
    }
    platform::Log("Red card");
    return false;
}

void RedBlackManager::checkWin(bool won) {
    // The revealed card joins the stored strip with where the stake went, in one step.
    const Round::Alongside keepStrip = [this] { updatePlayerPref(); };
    RedBlackTable* poker = Table();
    if (poker == nullptr) updatePlayerPref();
    if (won) {
        canClick = true;
        // Doubles before the banner and the table read Bet: from a stake of 50, both get 100.
        doubleBet();
        ++rightCalls_;
        if (outcome)
            outcome->ShowBanner([bet = Bet] { return table_texts::WinTitle(bet); },
                                [] { return table_texts::DoubleRight(false); });
        if (poker != nullptr) poker->StakeChanged(Bet, keepStrip);
        return;
    }
    // canClick stays false from Choose on, so the lost overlay takes no more presses while
    // exitDouble waits to destroy it.
    Bet = 0;
    if (outcome) outcome->ShowLine([] { return table_texts::DoubleWrong(false); });
    if (poker != nullptr) {
        poker->Finish(0, keepStrip);
        poker->UpdateInterfaceData();
    }
    StartSequence(exitDouble());
}

void RedBlackManager::doubleBet() {
    gameIsRunning = false;
    StartSequence(pauseGame(kPauseAfterWin));
    platform::Log("Bet was doubled");
    Bet = 2 * Bet;  // the choice was refused unless this fits
}

platform::Sequence RedBlackManager::pauseGame(float howMuchToWait) {
    co_await platform::Wait(howMuchToWait);
    gameIsRunning = true;
    // A new call is possible during the pause; if it lost, canClick is false and the loss message
    // is left standing.
    if (outcome && canClick) outcome->Clear();
}

platform::Sequence RedBlackManager::exitDouble() {
    platform::Log("Existing");
    if (audioSource) {
        audioSource->clip = loseClip;
        audioSource->Play();
    }
    co_await platform::Wait(kCloseAfterLoss);
    scene().Destroy(gameObject());
}

void RedBlackManager::Collect() {
    if (!canClick) return;
    // Cleared before the payment, so a second press before the object is gone cannot pay the stake
    // again.
    canClick = false;
    RefreshControls();
    // Finish gets an empty step because the strip was already stored, at the last call or on
    // enabling.
    if (RedBlackTable* poker = Table()) {
        // The stake, its experience and the end of the pending record land together.
        poker->Finish(Bet, {});
        poker->CollectSound();
    }
    scene().Destroy(gameObject());
}

RedBlackTable* RedBlackManager::Table() {
    // A table once found is kept; while there is none, each call searches and logs again and
    // returns null, which callers must check.
    if (!table) table = scene().FindObjectOfType<RedBlackTable>();
    if (!table) platform::Log("red/black: no poker table is active");
    return table.get();
}

// Afterwards each key from 1 to kHistory holds a valid card name: a missing or unusable entry is
// filled with a random card, which also advances the scene's generator.
void RedBlackManager::initPlayerPref() {
    platform::Preferences& store = User::GetInstance().Store();
    for (int k = 1; k <= kHistory; ++k) {
        const std::string key = HistoryKey(k);
        if (store.HasKey(key)) {
            const std::string stored = store.GetString(key);
            if (IsCardName(stored)) continue;
            const std::string name = getRandomCard(scene()).second;
            platform::Log("red/black: ", key, " held \"", stored, "\", not a card; replaced by ",
                          name);
            store.SetString(key, name);
            continue;
        }
        store.SetString(key, getRandomCard(scene()).second);
    }
}

void RedBlackManager::initLastCards() {
    initPlayerPref();
    platform::Preferences& store = User::GetInstance().Store();
    lastCards.clear();
    for (auto& copy : lastCardsGO) {
        if (copy) scene().Destroy(*copy);
    }
    lastCardsGO.clear();
    for (int k = 1; k <= kHistory; ++k) {
        lastCards.push_back(store.GetString(HistoryKey(k)));
        platform::GameObject& copy =
            scene().Instantiate(cardZoneTemplate, historyZone ? historyZone.get() : &gameObject());
        // Key 1, the newest card, stands at x -365 and key 2 at 0. Copies are added in the order
        // of lastCards, since updateLastCardsGO pairs the two by index.
        copy.localPosition = {kHistoryX[k - 1], 0, 0};
        copy.localEulerAngles = {0, 0, 0};
        copy.localScale = {1, 1, 1};
        lastCardsGO.emplace_back(&copy);
    }
    updateLastCardsGO();
}

void RedBlackManager::updatePlayerPref() {
    platform::Preferences& store = User::GetInstance().Store();
    for (std::size_t i = 0; i < lastCards.size(); ++i)
        store.SetString(HistoryKey(static_cast<int>(i) + 1), lastCards[i]);
}

void RedBlackManager::updateLastCardsGO() {
    if (lastCards != drawnCards_ || lastCardsGO.size() != drawnCopies_) {
        platform::Log("red/black: the strip shows ", lastCardsGO.size(), " of the last ",
                      lastCards.size(), " cards");
        drawnCards_ = lastCards;
        drawnCopies_ = lastCardsGO.size();
    }
    for (std::size_t i = 0; i < lastCardsGO.size() && i < lastCards.size(); ++i) {
        platform::GameObject* copy = lastCardsGO[i].get();
        // The template's child at index 1 must carry the Image; a copy without it is skipped
        // silently.
        platform::GameObject* holder = copy != nullptr ? copy->GetChild(1) : nullptr;
        auto* image = holder != nullptr ? holder->GetComponent<platform::Image>() : nullptr;
        if (image != nullptr)
            image->sprite = scene().resources().LoadSprite(cards::PicturePath(lastCards[i]));
    }
}
