/*
 * Runs a number draw that pays only when all six picks come up. A reset builds a new LottoGame and
 * a grid of balls; PlayLotto then stakes, draws and prices the whole round inside round_.Open
 * before a ball moves, so the rest is display. One PutBall sequence per number calls PlaceBall,
 * which advances the shared index, and the last one leads through ShowFinalResult to SettleDraw.
 * Skip, a reset or hiding the table reach SettleDraw sooner, and each caller tests drawing_ first
 * so that a draw is paid once.
 */
#include "lotto/balls_engine.h"

#include <algorithm>

#include "i18n/texts.h"
#include "lotto/selecter.h"
#include "platform/log.h"
#include "profile/round_replay.h"
#include "profile/user.h"
#include "table/ammount_frame_update.h"
#include "table/big_win.h"
#include "table/outcome_display.h"
#include "table/shrink.h"
#include "table/table_texts.h"

namespace {

using platform::GameObject;
using platform::Vec3;

constexpr platform::Color kUnpicked{0.72f, 0.72f, 0.76f, 1.0f};
constexpr platform::Color kPicked{1, 1, 1, 1};
// A grid ball rests at 1.5 and may grow to 1.75; drawn balls use the smaller resting pair below
// instead.
constexpr Vec3 kGridMin{BallsEngine::kGridScale, BallsEngine::kGridScale, 1};
constexpr Vec3 kGridMax{1.75f, 1.75f, 1};
// A drawn pick pulses between its resting size and a little more.
constexpr Vec3 kRestingMin{1, 1, 1};
constexpr Vec3 kRestingMax{1.25f, 1.25f, 1};
constexpr float kHitPulse = 0.5f;
constexpr Vec3 kDrawnFace{0.8f, 0.8f, 1};
// On a phone a drawn ball keeps its full size, so that its number can be read.
constexpr Vec3 kPhoneDrawnFace{1, 1, 1};

// Grid balls and drawn balls carry the same tag for the same number, so a search by tag cannot
// tell them apart. The grid has to go before the first drawn ball is made.
std::string BallTag(std::int32_t number) {
    return "Ball" + std::to_string(number);
}

// The ball template keeps its button and image on the first child, and the number on that child's
// own first child. A template without one of them yields null, which the callers test for.
platform::Button* FaceButton(const GameObject& ball) {
    const GameObject* face = ball.GetChild(0);
    return face != nullptr ? face->GetComponent<platform::Button>() : nullptr;
}

platform::Image* FaceImage(const GameObject& ball) {
    const GameObject* face = ball.GetChild(0);
    return face != nullptr ? face->GetComponent<platform::Image>() : nullptr;
}

platform::Text* FaceLabel(const GameObject& ball) {
    const GameObject* face = ball.GetChild(0);
    const GameObject* label = face != nullptr ? face->GetChild(0) : nullptr;
    return label != nullptr ? label->GetComponent<platform::Text>() : nullptr;
}

// Where a point given in `from`'s local space lies in `to`'s (both chains only move and
// scale).
Vec3 LocalIn(const GameObject& from, Vec3 local, const GameObject& to) {
    // Climbs from the object to the root, scaling before shifting at each level: a local 10 under
    // scale 2 and position 5 becomes 25.
    const auto toWorld = [](const GameObject* object, Vec3 p) {
        for (; object != nullptr; object = object->parent()) {
            p = {p.x * object->localScale.x + object->localPosition.x,
                 p.y * object->localScale.y + object->localPosition.y,
                 p.z * object->localScale.z + object->localPosition.z};
        }
        return p;
    };
    Vec3 world = toWorld(&from, local);
    // Undo `to`'s chain from the top down.
    std::vector<const GameObject*> chain;
    // The chain is collected from `to` upwards, so it is walked in reverse to undo the root first
    // and `to` itself last.
    for (const GameObject* object = &to; object != nullptr; object = object->parent())
        chain.push_back(object);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const GameObject& o = **it;
        const auto undo = [](float p, float at, float scale) {
            // The inverse of the step above: (25 - 5) / 2 gives 10 again. A scale of zero cannot
            // be inverted, so that axis becomes 0 instead of dividing by zero.
            return scale != 0 ? (p - at) / scale : 0.0f;
        };
        world = {undo(world.x, o.localPosition.x, o.localScale.x),
                 undo(world.y, o.localPosition.y, o.localScale.y),
                 undo(world.z, o.localPosition.z, o.localScale.z)};
    }
    return world;
}

// The draw position (1-based) that brought the last of the picks, or 0.
std::size_t SixthHit(const LottoGame& game) {
    std::size_t hits = 0;
    for (std::size_t d = 0; d < game.RandomBalls.size(); ++d) {
        const std::int32_t ball = game.RandomBalls[d];
        if (std::find(game.PickedBalls.begin(), game.PickedBalls.end(), ball) ==
            game.PickedBalls.end()) {
            continue;
        }
        // If the sixth match is at d = 9, the result is 10, because draws are counted from 1 and 0
        // is kept for "not all picks came".
        if (++hits == game.PickedBalls.size()) return d + 1;
    }
    return 0;
}

}  // namespace

// The reset leaves a game with no picks, so the slot update after it blanks all six slots.
void BallsEngine::OnEnable() {
    if (audioSource) audioSource->Stop();
    ResetGame();
    UpdatePickedBallsInfo();
}

void BallsEngine::OnDisable() {
    // Leaving does not undo a decided draw: it is paid as its last flight would have paid it.
    if (drawing_) SettleDraw(false);
    // Needs lottoGame for the range of numbers to search; the game object itself stays until the
    // next reset replaces it.
    DestroyAllBalls();
    UpdatePickedBallsInfo();
    StopAllSequences();
    if (audioSource) audioSource->Stop();
}

void BallsEngine::Update() {
    UpdatePickedBallsInfo();
    // The pick error has done its job once six are picked.
    if (errorLabel && !errorLabel->text.empty() && lottoGame &&
        lottoGame->PickedBalls.size() ==
            static_cast<std::size_t>(lottoGame->MaxNumberOfChoosenBalls))
        errorLabel->Show({});
}

// Sequences are stopped first, so no waiting PutBall can drop an old ball into the new game. A
// draw still running is settled while its lottoGame exists, and the old balls are destroyed before
// InitGame, since a later search by tag would also find the new grid.
void BallsEngine::ResetGame() {
    StopAllSequences();
    if (drawing_) SettleDraw(false);
    if (pickingPanel) pickingPanel->SetActive(true);
    if (resultPanel) resultPanel->SetActive(false);
    if (skipButton) skipButton->gameObject().SetActive(false);
    if (errorLabel) errorLabel->Show({});
    if (outcome) outcome->Clear();
    if (progress) progress->gameObject().SetActive(false);
    if (bigWin) bigWin->Skip();
    DestroyAllBalls();
    DestroyAllText();
    InitGame();
}

// Builds the picking state from nothing and expects the caller to have removed the old balls: it
// only forgets the old grid references and does not destroy what they point to.
void BallsEngine::InitGame() {
    for (const auto& slot : pickSlotImages) {
        if (!slot) continue;
        GameObject* holder = slot->gameObject().parent();
        // The second child of a slot's holder is its hit marker, which PlayGoodBallSound switches
        // on during a draw.
        if (GameObject* marker = holder != nullptr ? holder->GetChild(1) : nullptr)
            marker->SetActive(false);
    }
    if (playground) playground->SetActive(false);
    hits_ = 0;
    User::GetInstance().SetLottoBet(100);
    lottoGame = std::make_unique<LottoGame>(kBalls, kPicks, kDraws);
    if (chooseLabel) {
        // The count is captured by value, so the text does not depend on lottoGame, which the next
        // reset replaces.
        chooseLabel->Say([picks = lottoGame->MaxNumberOfChoosenBalls] {
            return i18n::Fill(i18n::Tr("Choose {0} balls!"), {std::to_string(picks)});
        });
    }
    platform::Log(lottoGame->TotalNumberOfBalls);
    grid_.clear();
    for (std::int32_t i = 0; i < lottoGame->TotalNumberOfBalls; ++i) {
        const std::int32_t n = i + 1;
        GameObject& ball = scene().Instantiate(ballTemplate, respawn.get());
        if (platform::Text* label = FaceLabel(ball)) label->text = std::to_string(n);
        ball.tag = BallTag(n);
        if (platform::Image* image = FaceImage(ball)) image->sprite = BallSprite(n);
        if (platform::Button* button = FaceButton(ball)) button->normalColor = kUnpicked;
        // Eight columns 160 apart and rows 150 apart: ball 1 sits at (-480, -420), ball 10 (i = 9)
        // at (-320, -270) and ball 48 at (640, 330).
        ball.localPosition = {static_cast<float>((i % 8) * 160 - 480),
                              static_cast<float>((i / 8) * 150 - 420), 0};
        ball.localScale = {kGridScale, kGridScale, kGridScale};
        if (auto* pulse = ball.GetComponent<Shrink>()) {
            pulse->minScale = kGridMin;
            pulse->maxScale = kGridMax;
            pulse->speed = 0;
            pulse->repeatOFF = true;
        }
        // Balls are added in number order, which GridBall relies on to find number n at slot n -
        // 1.
        grid_.emplace_back(&ball);
    }
    RollFromShown(WonLabel(), 0);
    UpdateInterfaceData();
    SetBetButtons(true);
}

// A draw settled without being shown never activates the result panel, so this stays false for it.
bool BallsEngine::ShowingResult() const {
    return !drawing_ && resultPanel && resultPanel->activeSelf();
}

// A full set of last picks exists only after a play that was saved, since PlayLotto stores them
// past that point.
bool BallsEngine::AcceptsReplay() const {
    if (!ShowingResult() || lastPicks_.size() != static_cast<std::size_t>(kPicks)) return false;
    User& user = User::GetInstance();
    return !user.SaveFailed() && user.CurrentBet() <= user.Budget();
}

// Repeats the conditions PlayLotto checks for itself and adds that the table and its picking panel
// must be showing. A change to one of the two needs the same change in the other.
bool BallsEngine::AcceptsPlay() const {
    if (drawing_ || !lottoGame || !lottoGame->RandomBalls.empty()) return false;
    if (!gameObject().activeInHierarchy() || (pickingPanel && !pickingPanel->activeSelf()))
        return false;
    User& user = User::GetInstance();
    return !user.SaveFailed() && user.CurrentBet() <= user.Budget() &&
           lottoGame->PickedBalls.size() ==
               static_cast<std::size_t>(lottoGame->MaxNumberOfChoosenBalls);
}

void BallsEngine::PlayLotto() {
    // One draw per game: a new one needs NEW GAME or REPLAY first.
    if (drawing_ || !lottoGame || !lottoGame->RandomBalls.empty()) return;
    User& user = User::GetInstance();
    // A draw that cannot be saved must not be played.
    if (user.SaveFailed()) return;
    const std::int32_t stake = user.CurrentBet();
    if (user.Budget() < stake) {
        UpdatePlayButton();  // the budget may have moved since the table last looked
        return;
    }
    // Checked after the budget, so the pick error appears only when the bet could be paid.
    if (lottoGame->PickedBalls.size() !=
        static_cast<std::size_t>(lottoGame->MaxNumberOfChoosenBalls)) {
        if (errorLabel) {
            errorLabel->Say([picks = lottoGame->MaxNumberOfChoosenBalls] {
                return i18n::Fill(i18n::Tr("Pick {0} balls!!"), {std::to_string(picks)});
            });
        }
        return;
    }
    // Stake and outcome land together: a crash during the flights pays the prize, with its
    // experience and a level reward it raised, at the next start, once.
    const bool saved = round_.Open(stake, [&] {
        // Before the experience, so the level bar does not tell the outcome early.
        UpdateInterfaceData();
        // StartRound is called before GenerateRandomBalls takes its first number, and its result
        // is encoded together with the picks as the record of this draw.
        const replay::Draw draw{lottoGame->DrawGenerator().StartRound(), lottoGame->PickedBalls};
        lottoGame->GenerateRandomBalls();
        // Priced now, on the bet just staked: a bet changed during the flights changes nothing.
        const std::size_t sixth = SixthHit(*lottoGame);
        // Example: when the sixth pick comes as ball 10, Win uses odds[10 - 6] = 1000, so a bet of
        // 100 wins 100000 and the outcome reads "all six by ball 10".
        return Round::Drawn{lottoGame->Win(),
                            sixth == 0 ? "no hit" : "all six by ball " + std::to_string(sixth),
                            false, replay::Encode(draw)};
    });
    if (!saved) {
        // The save undid the stake and the draw: the picks stay for a play that can be kept.
        auto fresh = std::make_unique<LottoGame>(kBalls, kPicks, kDraws);
        // Only the picks move over. RandomBalls starts empty again, without which the check at the
        // top of this method would refuse every further play until a reset. The grid is still
        // standing, because it is destroyed only after a successful save.
        fresh->PickedBalls = lottoGame->PickedBalls;
        lottoGame = std::move(fresh);
        UpdateInterfaceData();
        return;
    }
    // Must come before the first PutBall, because it removes balls by number tag and would take
    // drawn ones too.
    DestroyAllBalls();
    if (pickingPanel) pickingPanel->SetActive(false);
    if (playground) playground->SetActive(true);
    if (errorLabel) errorLabel->Show({});
    if (outcome) outcome->Clear();
    if (skipButton) skipButton->gameObject().SetActive(true);
    // Kept outside lottoGame because the reset in Replay discards that object along with its
    // picks.
    lastPicks_ = lottoGame->PickedBalls;
    // Set before the top bar is refreshed, since RoundRunning and BetLocked answer from this flag.
    drawing_ = true;
    hits_ = 0;
    UpdatePlayButton();
    platform::Log("draw: stake ", round_.Stake(), " won ", round_.Win());
    if (round_.LevelUp()) platform::Log("level-up: reward ", round_.LevelReward());
    SetBetButtons(false);

    index = 0;
    ShowProgress();
    const std::vector<LottoGame::Position>& positions = lottoGame->GetPositions();
    const std::vector<std::int32_t>& odds = lottoGame->GetOdds();
    if (positions.empty()) return;
    oddsLabels.clear();
    const std::vector<std::int32_t> drawn = lottoGame->RandomBalls;
    // All sequences start now and each sleeps for its own turn: with waitTime at 2, the first ball
    // comes at once, the second after 2 seconds and the 35th after 68.
    for (std::size_t ct = 0; ct < drawn.size(); ++ct)
        StartSequence(PutBall(static_cast<int>(ct), drawn[ct], positions, odds));
}

// Shows one drawn number. The waits grow with ct, so the balls are placed in draw order and
// PlaceBall's index keeps step with ct.
platform::Sequence BallsEngine::PutBall(int ct, std::int32_t number,
                                        std::vector<LottoGame::Position> positions,
                                        std::vector<std::int32_t> odds) {
    co_await platform::Wait(static_cast<float>(ct) * waitTime);
    // The game or the playground may have gone during the wait, so both are tested again before
    // use.
    if (!lottoGame || !playground) co_return;
    PlaceBall(number, positions, odds);
    // The last ball starts the wait for the result as its flight begins, so that wait does not
    // depend on waitTime.
    if (static_cast<std::size_t>(ct) + 1 == lottoGame->RandomBalls.size())
        StartSequence(ShowFinalResult());
}

// Used by both the timed draw and Skip. It reads index for the place and the prize, so index must
// equal the number of balls already placed; the caller must also make sure that positions is not
// empty and that lottoGame and playground exist.
GameObject& BallsEngine::PlaceBall(std::int32_t number,
                                   const std::vector<LottoGame::Position>& positions,
                                   const std::vector<std::int32_t>& odds) {
    GameObject& ball = scene().Instantiate(ballTemplate, playground.get());
    if (platform::Text* label = FaceLabel(ball)) label->text = std::to_string(number);
    ball.tag = BallTag(number);
    if (platform::Button* button = FaceButton(ball)) {
        button->interactable = false;
        button->disabledColor = kPicked;  // a drawn ball is not greyed, only not pressable
    }
    if (GameObject* face = ball.GetChild(0)) {
        face->localScale =
            scene().layoutClass() == platform::LayoutClass::Phone ? kPhoneDrawnFace : kDrawnFace;
    }
    if (platform::Image* image = FaceImage(ball)) image->sprite = BallSprite(number);
    Shrink* pulse = ball.GetComponent<Shrink>();
    if (pulse != nullptr) {
        // The pulse is switched off while its limits are set, and nothing in this method switches
        // it on again.
        pulse->SetEnabled(false);
        pulse->minScale = kRestingMin;
        pulse->maxScale = kRestingMax;
        pulse->speed = 0;
        pulse->repeatOFF = true;
    }
    ball.localScale = {0.1f, 0.1f, 0.1f};

    // Draws beyond the end of the table would share its last place instead of reading past it.
    const std::size_t at = std::min(static_cast<std::size_t>(index), positions.size() - 1);
    const LottoGame::Position p = positions[at];
    if (auto* flight = ball.GetComponent<Selecter>()) {
        // The flight aims 20 left of the table position and the label sits 100 right of it: for
        // draw 6 at x = -800, that is -820 and -700.
        flight->AnimationSetup(kFlightStart,
                               {static_cast<float>(p.first - 20), static_cast<float>(p.second), 0},
                               waitTime);
    }
    const std::int32_t picks = lottoGame->MaxNumberOfChoosenBalls;
    // The first five draws get no label, since six picks cannot all have come before the sixth
    // ball.
    if (index + 1 >= picks && !oddsLabelTemplate.empty()) {
        GameObject& label = scene().Instantiate(oddsLabelTemplate, playground.get());
        label.localPosition = {static_cast<float>(p.first + 100), static_cast<float>(p.second), 0};
        if (textColumn) {
            // Converted while the position is still relative to the playground, then written after
            // the change of parent, so the label stays beside its ball although it now belongs to
            // the text column.
            const Vec3 place = LocalIn(*playground, label.localPosition, *textColumn);
            label.SetParent(textColumn.get());
            label.localPosition = place;
        }
        if (auto* text = label.GetComponent<platform::Text>()) {
            // Matches the index used by LottoGame::Win: the tenth ball has index 9, so 9 - 6 + 1 =
            // 4 and the label shows odds[4], 1000. Past the end of the table it shows 0.
            const auto odd = static_cast<std::size_t>(index - picks + 1);
            text->Say([multiple = odd < odds.size() ? odds[odd] : 0] {
                return table_texts::LottoPrizeMultiple(multiple);
            });
        }
        oddsLabels.emplace_back(&label);
    }
    const auto& picked = lottoGame->PickedBalls;
    // Only a drawn number that was also picked gets a pulse speed and may repeat; the others keep
    // speed 0.
    if (pulse != nullptr && std::find(picked.begin(), picked.end(), number) != picked.end()) {
        pulse->speed = kHitPulse;
        pulse->repeatOFF = false;
    }
    drawn_.emplace_back(&ball);
    // Moved on only after the position and prize have been read, and before ShowProgress, which
    // reports index as the number of balls drawn.
    ++index;
    ShowProgress();
    return ball;
}

// Leaves the same balls and labels as a full draw and then settles at once, without the result
// delay.
void BallsEngine::Skip() {
    if (!drawing_ || !lottoGame || !playground) return;
    // The flights still to start and the wait for the result go; the draw itself was decided
    // and saved at PLAY, so only the time changes.
    StopAllSequences();
    // Balls already in flight are landed in a loop of their own, because PlaceBall appends to
    // drawn_ and could invalidate an iteration over it.
    for (auto& ball : drawn_) {
        if (auto* flight = ball ? ball->GetComponent<Selecter>() : nullptr) flight->Land();
    }
    const std::vector<LottoGame::Position>& positions = lottoGame->GetPositions();
    const std::vector<std::int32_t>& odds = lottoGame->GetOdds();
    const std::vector<std::int32_t> drawn = lottoGame->RandomBalls;
    const std::int32_t from = index;
    // Continues where the timed draw stopped: with 12 balls placed, index is 12, the next number
    // is drawn[12] and the log names draw 13.
    for (auto ct = static_cast<std::size_t>(index); ct < drawn.size() && !positions.empty(); ++ct) {
        GameObject& ball = PlaceBall(drawn[ct], positions, odds);
        if (auto* flight = ball.GetComponent<Selecter>()) flight->Land();
    }
    platform::Log("lotto table: SKIP landed the balls from draw ", from + 1, " on");
    SettleDraw(true);
}

void BallsEngine::ShowProgress() {
    if (!progress || !lottoGame) return;
    // The values are copied at the time of the call, so this has to be called again whenever index
    // or hits_ changes.
    progress->Say([ball = index, draws = static_cast<int>(lottoGame->RandomBalls.size()),
                   hits = hits_, picks = lottoGame->MaxNumberOfChoosenBalls] {
        return table_texts::LottoProgress(ball, draws, hits, picks);
    });
    progress->gameObject().SetActive(true);
}

// Finds the pick by comparing the number with the slot texts, so UpdatePickedBallsInfo must have
// filled them. A number that was not picked matches no slot and changes nothing. The hit counter
// moves here, not when the ball is placed.
void BallsEngine::PlayGoodBallSound(std::string_view number) {
    for (std::size_t k = 0; k < pickSlotTexts.size(); ++k) {
        if (!pickSlotTexts[k] || pickSlotTexts[k]->text != number) continue;
        if (pickSlotImages[k]) {
            GameObject* holder = pickSlotImages[k]->gameObject().parent();
            if (GameObject* marker = holder != nullptr ? holder->GetChild(1) : nullptr)
                marker->SetActive(true);
        }
        PlaySound(goodBallSound);
        ++hits_;
        ShowProgress();
    }
}

platform::Sequence BallsEngine::ShowFinalResult() {
    co_await platform::Wait(kResultDelay);
    if (drawing_) SettleDraw(true);
}

// Callers must test drawing_ first; this method does not. Clearing the flag at the start unlocks
// the bet and makes those tests fail from then on.
void BallsEngine::SettleDraw(bool shown) {
    drawing_ = false;
    // The credit (with the reward the popup shows) and the cleared pending win land together:
    // paid exactly once.
    round_.Settle();
    const std::int32_t win = round_.Win();
    const std::int32_t levelReward = round_.LevelUp() ? round_.LevelReward() : 0;
    SetBetButtons(true);
    if (skipButton) skipButton->gameObject().SetActive(false);
    // Hiding the table or resetting it ends here: the win is credited, but no sound, outcome or
    // result panel follows.
    if (!shown) {
        platform::Log("lotto table: hidden mid-draw; credited its win of ", win,
                      " and a level reward of ", levelReward);
        return;
    }
    if (progress) progress->gameObject().SetActive(false);
    const auto picks = static_cast<int>(lottoGame ? lottoGame->PickedBalls.size() : 0);
    if (win <= 0) {
        // Counted from the drawn numbers themselves, not from hits_, which moves only when
        // PlayGoodBallSound is called. Five hits out of six still end in this branch, as only a
        // complete set pays.
        int hits = 0;
        for (const std::int32_t pick : lastPicks_) {
            const auto& drawn = lottoGame->RandomBalls;
            hits += std::find(drawn.begin(), drawn.end(), pick) != drawn.end() ? 1 : 0;
        }
        if (outcome)
            outcome->ShowLine([hits, picks] { return table_texts::LottoLoss(hits, picks); });
        PlaySound(loseSound);
    } else {
        // Without an outcome display this is false, so the ordinary win sound still plays.
        const bool celebrated =
            outcome &&
            outcome->ShowWin(win, round_.Stake(), [ball = static_cast<int>(SixthHit(*lottoGame))] {
                return table_texts::LottoWin(ball);
            });
        // A big win has a sound of its own.
        if (!celebrated) PlaySound(winSound);
        if (round_.LevelUp()) {
            platform::Log(levelReward);
            if (topBar) topBar->ShowLevelUp(levelReward);
        }
    }
    RollFromShown(WonLabel(), win);
    UpdateInterfaceData();
    // Activating the panel is what makes ShowingResult true, and with it AcceptsReplay possible.
    if (resultPanel) resultPanel->SetActive(true);
}

void BallsEngine::NewGame() {
    // A reset during a draw would pay it without showing the result, so the request is ignored
    // until the draw is settled.
    if (drawing_) return;
    ResetGame();
}

void BallsEngine::Replay() {
    if (drawing_) return;
    const std::vector<std::int32_t> picks = lastPicks_;
    // The reset comes first because it supplies the new grid to pick from and an empty
    // RandomBalls, without which PlayLotto would refuse.
    ResetGame();
    for (const std::int32_t number : picks) {
        GameObject* ball = GridBall(number);
        auto* selecter = ball != nullptr ? ball->GetComponent<Selecter>() : nullptr;
        if (selecter != nullptr) selecter->TogglePick();
    }
    // As its name says: the same numbers, played again at once (when the budget covers the
    // bet; else they wait on the grid).
    PlayLotto();
}

GameObject* BallsEngine::GridBall(std::int32_t number) const {
    const auto slot = static_cast<std::size_t>(number - 1);
    // Number 1 is slot 0 and 48 is slot 47. Zero, negative and too large numbers give null, as
    // does any number after DestroyAllBalls has emptied the grid.
    if (number < 1 || slot >= grid_.size()) return nullptr;
    return grid_[slot].get();
}

void BallsEngine::ShowPicked(GameObject& ball) {
    if (platform::Button* button = FaceButton(ball)) button->normalColor = kPicked;
}

void BallsEngine::ShowUnpicked(std::int32_t number) {
    for (GameObject* ball : scene().FindGameObjectsWithTag(BallTag(number))) {
        // A ball already marked for destruction can still turn up in the search and is left alone.
        if (ball->destroyPending()) continue;
        if (platform::Image* image = FaceImage(*ball)) image->sprite = BallSprite(number);
        if (platform::Button* button = FaceButton(*ball)) button->normalColor = kUnpicked;
        // The negative speed runs the pulse backwards, towards the resting size.
        if (auto* pulse = ball->GetComponent<Shrink>()) pulse->speed = -Selecter::_speedConst;
    }
}

// The bet is changed by the top bar; like the other forwarding methods here, this does nothing
// when there is none.
void BallsEngine::IncreaseBet() {
    if (topBar) topBar->IncreaseBet();
}

void BallsEngine::DecreaseBet() {
    if (topBar) topBar->DecreaseBet();
}

void BallsEngine::ClickAction() {
    PlaySound(clickSound);
}

// The table's sounds share one player, so each call replaces the clip set before.
void BallsEngine::PlaySound(const platform::AudioClip& clip) {
    if (!audioSource) return;
    audioSource->clip = clip;
    audioSource->Play();
}

// Blanks all the slots and refills them from PickedBalls in the same call. Update runs it every
// frame, so a changed pick needs no notice of its own, and a slot changed elsewhere is soon
// overwritten.
void BallsEngine::UpdatePickedBallsInfo() {
    for (std::size_t k = 0; k < pickSlotImages.size(); ++k) {
        if (pickSlotImages[k]) pickSlotImages[k]->sprite = transparent;
        if (pickSlotTexts[k]) pickSlotTexts[k]->Show({});
    }
    if (!lottoGame) return;
    const auto& picks = lottoGame->PickedBalls;
    for (std::size_t j = 0; j < picks.size() && j < pickSlotImages.size(); ++j) {
        if (pickSlotImages[j]) pickSlotImages[j]->sprite = BallSprite(picks[j]);
        if (pickSlotTexts[j]) pickSlotTexts[j]->text = std::to_string(picks[j]);
    }
}

void BallsEngine::UpdateInterfaceData() {
    if (topBar) topBar->UpdateInterfaceData();
}

void BallsEngine::UpdateTopBar() {
    if (topBar) topBar->UpdateTopBar();
}

void BallsEngine::UpdatePlayButton() {
    if (topBar) topBar->UpdateButtons();
}

void BallsEngine::UpdateLevelInfo() {
    if (topBar) topBar->UpdateLevelInfo();
}

void BallsEngine::ClosePopUp() {
    if (topBar) topBar->ClosePopUp();
}

// Searches by tag for each number of the current game, so it finds grid and playground balls
// alike. Without a game there is no range to search and it returns at once.
void BallsEngine::DestroyAllBalls() {
    if (!lottoGame) return;
    for (std::int32_t n = 1; n <= lottoGame->TotalNumberOfBalls; ++n) {
        for (GameObject* ball : scene().FindGameObjectsWithTag(BallTag(n), true)) {
            if (ball->destroyPending()) continue;
            platform::Log("Destroy ball ", n);
            scene().Destroy(*ball);
        }
    }
    grid_.clear();
    drawn_.clear();
}

// Prize labels get no ball tag here and may sit under the text column, so they are removed through
// their own list. A label that is gone or already being destroyed is skipped.
void BallsEngine::DestroyAllText() {
    for (auto& label : oddsLabels) {
        if (label && !label->destroyPending()) scene().Destroy(*label);
    }
    oddsLabels.clear();
}

const platform::Sprite& BallsEngine::BallSprite(std::int32_t number) const {
    // Static because the method returns a reference, which must stay valid when there are no
    // sprites to refer to.
    static const platform::Sprite none;
    if (Sprites.empty()) return none;
    // With eight sprites, ball 8 shows Sprites[0] and ball 10 shows Sprites[2], so colours repeat
    // every eight numbers.
    return Sprites[static_cast<std::size_t>(number) % Sprites.size()];
}

void BallsEngine::SetBetButtons(bool interactable) {
    if (topBar) topBar->SetBetButtons(interactable);
}
