#include "app/table_strategies.h"

#include <algorithm>

#include "doubleup/red_black_manager.h"
#include "lotto/balls_engine.h"
#include "poker/poker_game_manager.h"
#include "slot/game_manager.h"

namespace app {

bool SlotStrategy::Shown() const {
    // A player cannot tap before the table has drawn its first face.
    return table_ && table_->spinButton && table_->gameObject().activeInHierarchy() &&
           table_->generatedRandomSteady;
}

bool SlotStrategy::Busy() const {
    return GameManager::isSpinning || table_->waitLinesToShow != 0;
}

BigWin* SlotStrategy::bigWin() const {
    return table_->bigWin.get();
}

TopBar* SlotStrategy::topBar() const {
    return table_->topBar.get();
}

bool SlotStrategy::Accepts() const {
    return table_->AcceptsSpin();
}

platform::Button* SlotStrategy::MainButton() const {
    return table_->spinButton.get();
}

bool PokerStrategy::Shown() const {
    return table_ && table_->gameObject().activeInHierarchy();
}

BigWin* PokerStrategy::bigWin() const {
    return table_->bigWin.get();
}

TopBar* PokerStrategy::topBar() const {
    return table_->topBar.get();
}

TableStrategy::Between PokerStrategy::BetweenRounds(platform::Scene& scene, bool /*moreRounds*/) {
    RedBlackManager* game = table_->redBlack();
    if (game == nullptr) return Between::Nothing;
    PlayDoubleUp(scene, *game);
    return Between::Handled;
}

bool PokerStrategy::Accepts() const {
    return table_->AcceptsDeal();
}

bool PokerStrategy::Ready() const {
    return table_->canFlip;
}

platform::Button* PokerStrategy::MainButton() const {
    return table_->dealButton.get();
}

void PokerStrategy::PlayDoubleUp(platform::Scene& scene, RedBlackManager& game) {
    // Closing after a wrong call, or showing the card a right call revealed: like a player,
    // look at it for the second it stands before the next call or the collect.
    if (!game.canClick || !game.gameIsRunning) return;
    if (game_.get() != &game) {
        game_ = &game;
        callsOnThisWin_ = 0;
    }
    platform::Button* button = game.collectButton.get();
    if (plan_.call != DoubleCall::None && callsOnThisWin_ < plan_.doubles &&
        game.CanDoubleStake()) {
        const bool red = plan_.call == DoubleCall::Red ||
                         (plan_.call == DoubleCall::Alternate && callsMade_ % 2 == 0);
        button = red ? game.redButton.get() : game.blackButton.get();
        if (!Takes(scene, button)) return;
        ++callsOnThisWin_;
        ++callsMade_;
    }
    if (!Takes(scene, button)) return;
    TapObject(scene, button->gameObject());
}

bool LottoStrategy::Shown() const {
    return table_ && table_->gameObject().activeInHierarchy() && table_->lottoGame;
}

bool LottoStrategy::Busy() const {
    return table_->Drawing();
}

TopBar* LottoStrategy::topBar() const {
    return table_->topBar.get();
}

namespace {

// Taps the face of the grid ball showing `number`, if the grid has it and nothing covers it.
void TapBall(platform::Scene& scene, const BallsEngine& table, int number) {
    const platform::GameObject* ball = table.GridBall(number);
    const platform::GameObject* face = ball != nullptr ? ball->GetChild(0) : nullptr;
    const platform::Button* button =
        face != nullptr ? face->GetComponent<platform::Button>() : nullptr;
    if (Takes(scene, button)) TapObject(scene, button->gameObject());
}

}  // namespace

BigWin* LottoStrategy::bigWin() const {
    return table_->bigWin.get();
}

TableStrategy::Between LottoStrategy::BetweenRounds(platform::Scene& scene, bool moreRounds) {
    if (table_->ShowingResult()) {
        if (!moreRounds) return Between::Handled;
        // REPLAY plays the numbers again at once; refused, the table waits as PLAY would.
        const platform::Button* replay = table_->replayButton.get();
        if (!table_->AcceptsReplay()) return Between::Nothing;
        if (!Takes(scene, replay)) return Between::Handled;
        TapObject(scene, replay->gameObject());
        return Between::StartedRound;
    }
    const std::vector<std::int32_t>& picked = table_->lottoGame->PickedBalls;
    // One tap a frame, as a finger would: first release a number not asked for, then pick the
    // missing ones in the order given.
    for (const std::int32_t number : picked) {
        if (std::find(picks_.begin(), picks_.end(), number) != picks_.end()) continue;
        TapBall(scene, *table_, number);
        return Between::Handled;
    }
    for (const int number : picks_) {
        if (std::find(picked.begin(), picked.end(), number) != picked.end()) continue;
        TapBall(scene, *table_, number);
        return Between::Handled;
    }
    return Between::Nothing;
}

bool LottoStrategy::Accepts() const {
    return table_->AcceptsPlay();
}

platform::Button* LottoStrategy::MainButton() const {
    return table_->playButton.get();
}

bool AutoplayStrategy::Begun(const Autoplay& autoplay) {
    return autoplay.Running() || !autoplay.StopReason().empty();
}

bool AutoplayStrategy::Active(int /*roundsLeft*/) const {
    return autoplay_ && limits_.spins > 0 && (!Begun(*autoplay_) || autoplay_->Running());
}

bool AutoplayStrategy::Shown() const {
    return table_ && table_->gameObject().activeInHierarchy() && table_->generatedRandomSteady;
}

TableStrategy::Between AutoplayStrategy::BetweenRounds(platform::Scene& /*scene*/,
                                                       bool /*moreRounds*/) {
    if (!Begun(*autoplay_)) autoplay_->Begin(limits_);
    return Between::Handled;
}

}  // namespace app
