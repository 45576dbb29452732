#include "slot/game_manager.h"

#include <cmath>
#include <utility>

#include "doubleup/card_game.h"
#include "model/line_scorer.h"
#include "platform/seed_source.h"
#include "profile/credits.h"
#include "profile/round_replay.h"
#include "profile/user.h"
#include "slot/column.h"
#include "slot/spin_outcome.h"
#include "table/ammount_frame_update.h"
#include "table/big_win.h"
#include "table/outcome_display.h"
#include "table/shrink.h"
#include "table/table_texts.h"

namespace {

constexpr std::int32_t kSlotMachine = 1;

bool HasSymbols(std::int32_t slotId) {
    for (const DataModel::Cell& cell : DataModel::CellDatabase::cellList) {
        if (cell.SlotId == slotId) return true;
    }
    return false;
}

// The profile's CurrentSlotId names the game opened last; after another game it names a
// machine without symbols. The slot table is machine 1 then.
std::int32_t MachineToPlay() {
    const std::int32_t stored = User::GetInstance().CurrentSlotId();
    if (HasSymbols(stored)) return stored;
    platform::Log("slot table: CurrentSlotId ", stored, " has no symbols; playing machine ",
                  kSlotMachine);
    return kSlotMachine;
}

std::int32_t WinOf(const DataModel::SlotResult& result) {
    return SaturatingAdd(0, result.LineCredits(), "spin win");
}

}  // namespace

const GameManager::AnimationClips& GameManager::DefaultAnimationClips() {
    static const AnimationClips clips = [] {
        AnimationClips table;
        for (const char* name : {"orange", "lemon", "plum", "banana", "cherry", "grapes",
                                 "watermelon", "bar", "seven", "strawberry", "bell"}) {
            for (const DataModel::Cell& cell : DataModel::CellDatabase::cellList) {
                if (cell.CollectionID != name || table.count(cell.CollectionID) != 0) continue;
                const std::string state = std::to_string(cell.CellId) + "_" + cell.CollectionID;
                table[cell.CollectionID] = {state, state + "_blur"};
            }
        }
        return table;
    }();
    return clips;
}

GameManager::GameManager() : animationClipHash(DefaultAnimationClips()) {}

void GameManager::OnEnable() {
    generatedRandomSteady = false;
    ShowQuickSpin();
    Log("slot table: shown");
}

void GameManager::Start() {
    InitialiseSlotGameState();
    UpdateInterfaceData();
    InitialiseCanvas();
}

void GameManager::Update() {
    if (const std::uint64_t now = User::GetInstance().Settings().Revision();
        now != settingsShown_) {
        settingsShown_ = now;
        ShowQuickSpin();
    }
    if (generatedRandomSteady) return;
    generatedRandomSteady = true;
    GenerateRandomSteady();
}

void GameManager::OnDisable() {
    const bool spinRunning = isSpinning;
    StopSpin();
    if (spinRunning) CreditUnfinishedSpin();
    UICleanUP(true);
    if (confirmPanel) confirmPanel->Stay();
    if (cardGame) {
        cardGame->bank = 0;
        cardGame->Collect();
    }
    Log("slot table: hidden");
}

// The stake is already paid and the outcome drawn: leaving the table mid-spin must not
// lose the win, so it is credited as if the reels had landed.
void GameManager::CreditUnfinishedSpin() {
    const std::int32_t win = round_.Win();
    // The pending record held the level reward too: it is paid with the win.
    round_.Settle();
    lastWonCredits = win;
    platform::Log("slot table: hidden mid-spin; credited its win of ", win,
                  " and a level reward of ", round_.LevelUp() ? round_.LevelReward() : 0);
}

bool GameManager::AcceptsSpin() const {
    // Cheap tests first: the bet read logs a line.
    if (waitLinesToShow != 0 || isSpinning) return false;
    if (cardGame && cardGame->IsOpen()) return false;
    User& user = User::GetInstance();
    if (user.SaveFailed()) return false;  // a spin that cannot be saved is not played
    return user.CurrentBet() <= user.Budget();
}

void GameManager::Spin() {
    if (AcceptsSpin()) {
        InitialiseSlotGameState();
        UICleanUP(false);
        RollFromShown(WonLabel(), 0);
        isSpinning = true;
        // Stake and outcome land together: a crash before the reels stop pays the win (and
        // a level reward it raised) at the next start, once.
        DataModel::SlotResult result;
        const bool saved = round_.Open(User::GetInstance().CurrentBet(), [&] {
            UpdateInterfaceData();
            // What replays the spin: its generator's state and the seeds of its refills.
            replay::Spin spin{
                slotGameState->SlotId, slotGameState->SpinGenerator().StartRound(), {}};
            {
                const platform::SeedRecord refills;
                result = slotGameState->SpinResult();
                spin.seeds = refills.Seeds();
            }
            return Round::Drawn{WinOf(result), SpinOutcome(result, slotGameState->Matrix), false,
                                replay::Encode(spin)};
        });
        if (!saved) {
            // The save undid the stake and the draw: the reels stay where they are.
            isSpinning = false;
            UpdateInterfaceData();
            return;
        }
        lastSlotResult = std::move(result);
        ++spinsStarted_;
        // Only the timing changes: the reels take as many steps and draw as many symbols.
        quick_ = User::GetInstance().QuickSpin();
        for (auto& reel : column) {
            if (reel) reel->pace = quick_ ? kQuickPace : 1.0f;
        }
        const DataModel::ReelMatrix& matrix = slotGameState->Matrix;
        for (int c = 0; c < kReels && c < static_cast<int>(matrix.size()); ++c) {
            const auto& rows = matrix[static_cast<std::size_t>(c)];
            std::vector<DataModel::Cell> desired;
            for (const DataModel::Cell* cell : rows)
                desired.push_back(*cell);
            desired.push_back(slotGameState->GenerateRandomCell());
            StartSequence(StartReel(c, std::move(desired)));
        }
        if (spinSoundSource) spinSoundSource->Play();
    } else if (isSpinning) {
        StopAllSequences();
        StopSpin();
        // The reels still turning stop together: one landing sound for them all.
        if (!column.empty() && column[0] && column[0]->stopSound) column[0]->stopSound->Play();
        if (!column.empty() && column[0]) column[0]->ShowWinningLines(0.2f);
        for (auto& reel : column) {
            if (reel) reel->AnimateBottom();
        }
    }
}

platform::Sequence GameManager::StartReel(int c, std::vector<DataModel::Cell> desiredPattern) {
    const float pace = quick_ ? kQuickPace : 1.0f;
    co_await platform::Wait(TIME_BETWEEN_SUCCESIVE_COLUMN_SPIN * static_cast<float>(c) / pace);
    if (c < static_cast<int>(column.size()) && column[static_cast<std::size_t>(c)]) {
        column[static_cast<std::size_t>(c)]->Spin(desiredPattern);
    }
}

void GameManager::StopSpin() {
    isSpinning = false;
    for (auto& reel : column) {
        if (reel) reel->ResetState();
    }
    ShowFinalMatrix();
    if (spinSoundSource) spinSoundSource->Stop();
}

void GameManager::ShowFinalMatrix() {
    if (!slotGameState) return;
    const DataModel::ReelMatrix& matrix = slotGameState->Matrix;
    for (std::size_t c = 0; c < column.size() && c < matrix.size(); ++c) {
        if (!column[c]) continue;
        auto& views = column[c]->element;
        for (std::size_t i = 1; i < views.size() && i - 1 < matrix[c].size(); ++i) {
            if (views[i]) views[i]->UpdateCell(*matrix[c][i - 1], true);
        }
    }
}

void GameManager::UICleanUP(bool shrink) {
    for (auto& reel : column) {
        if (reel) reel->StopAnimateBottom();
    }
    StopAllSequences();
    if (platform::Text* won = WonLabel())
        won->text = std::to_string(0);  // (a literal trips a false g++ 12 -Wrestrict)
    SetGambleButton(false);
    for (auto& badge : lineBadge) {
        if (badge) badge->SetActive(false);
    }
    PutOutWins();
    wins_.clear();
    winShown_ = -1;
    if (outcome) outcome->Clear();
    if (shrink) {
        for (auto& reel : column) {
            if (!reel) continue;
            for (auto& view : reel->element) {
                if (!view) continue;
                view->gameObject().localScale = {0.1f, 0.1f, 0.1f};
                if (auto* pulse = view->gameObject().GetComponent<Shrink>()) pulse->speed = 3.0f;
            }
        }
    }
    waitLinesToShow = 0;
}

void GameManager::InitialiseSlotGameState() {
    if (slotGameState) return;
    slotGameState = std::make_unique<DataModel::SlotGameState>(MachineToPlay());
}

void GameManager::InitialiseCanvas() {
    // Narrower than 16:9 fits by width, otherwise by height.
    scene().canvas().scaleFactor = platform::Canvas::ScaleFactorFor(scene().screenSize);
}

void GameManager::GenerateRandomSteady() {
    for (auto& reel : column) {
        if (!reel) continue;
        for (auto& view : reel->element) {
            if (view) view->UpdateCell(RandomCell(scene().random()), true);
        }
    }
}

const DataModel::Cell& GameManager::RandomCell(platform::Random& random) {
    const std::int32_t machine = slotGameState ? slotGameState->SlotId : MachineToPlay();
    std::vector<const DataModel::Cell*> symbols;
    for (const DataModel::Cell& cell : DataModel::CellDatabase::cellList) {
        if (cell.SlotId == machine) symbols.push_back(&cell);
    }
    if (symbols.empty()) return DataModel::CellDatabase::cellList.front();
    return *symbols[static_cast<std::size_t>(
        random.Range(0, static_cast<std::int32_t>(symbols.size())))];
}

void GameManager::UpdateInterfaceData() {
    if (topBar) topBar->UpdateInterfaceData();
}

void GameManager::UpdateTopBar() {
    if (topBar) topBar->UpdateTopBar();
}

void GameManager::UpdateLevelInfo() {
    if (topBar) topBar->UpdateLevelInfo();
}

void GameManager::IncreaseBet() {
    if (topBar) topBar->IncreaseBet();
}

void GameManager::DecreaseBet() {
    if (topBar) topBar->DecreaseBet();
}

void GameManager::ClosePopUp() {
    if (topBar) topBar->ClosePopUp();
}

void GameManager::ShowWonCredits(std::int32_t credits) {
    RollCounter(WonLabel(), credits, credits);
}

void GameManager::ShowGambleOutcome(std::int32_t paid, int doubles) {
    // The spin's lines no longer say what the table paid: only the gamble's bank shows.
    StopAllSequences();
    PutOutWins();
    for (auto& badge : lineBadge) {
        if (badge) badge->SetActive(false);
    }
    wins_.clear();
    winShown_ = -1;
    if (!outcome) return;
    if (paid > 0) {
        outcome->ShowBanner([paid] { return table_texts::WinTitle(paid); },
                            [doubles] { return table_texts::DoubleCollected(doubles); });
    } else {
        outcome->Clear();
    }
}

void GameManager::ToggleQuickSpin() {
    User& user = User::GetInstance();
    user.SetQuickSpin(!user.QuickSpin());
    platform::Log("slot table: quick spin ", user.QuickSpin() ? "on" : "off");
    ShowQuickSpin();
}

void GameManager::ShowQuickSpin() {
    const bool on = User::GetInstance().QuickSpin();
    if (quickSpinLabel) quickSpinLabel->Say([on] { return table_texts::QuickSpin(on); });
    if (!quickSpinButton) return;
    if (auto* image = quickSpinButton->gameObject().GetComponent<platform::Image>())
        image->sprite = on ? quickSpinOn : quickSpinOff;
}

void GameManager::SetGambleButton(bool mode) {
    gambleOffered_ = mode;
    if (!gamble) return;
    if (auto* image = gamble->gameObject().GetComponent<platform::Image>()) {
        // Loaded again by path: the picture has words, and the spoken language may have changed.
        const platform::Sprite& shown = mode ? gambleON : gambleOff;
        image->sprite = shown.path().empty() ? shown : scene().resources().LoadSprite(shown.path());
    }
    gamble->interactable = mode;
    if (auto* pulse = gamble->gameObject().GetComponent<Shrink>()) {
        pulse->speed = mode ? 0.35f : -std::fabs(pulse->speed);
        pulse->repeatOFF = !mode;
    }
}

void GameManager::StartCardGame() {
    // Only the win on offer can be gambled, once, and only while nothing else runs.
    if (!gambleOffered_ || !cardGame || cardGame->IsOpen() || isSpinning) return;
    if (User::GetInstance().SaveFailed()) return;
    if (lastWonCredits <= 0 || !CardGame::CanDouble(lastWonCredits)) return;
    gambleOffered_ = false;
    if (!cardGame->StartGame(lastWonCredits))
        SetGambleButton(false);  // the stake stays in the budget, as saved
}

bool GameManager::AllowLeave(std::function<void()> leave) {
    return ConfirmLeave(confirmPanel.get(), cardGame ? cardGame->StakeInPlay() : 0,
                        std::move(leave));
}

std::int32_t GameManager::RandomPercent() {
    return scene().random().Range(1, 100);
}

void GameManager::EndSpin(Column& reel, float timeOffset) {
    const auto& lines = lastSlotResult.WinLines;
    waitLinesToShow = static_cast<std::int32_t>(lines.size());
    wins_ = slotGameState ? ::WinsOnShow(lastSlotResult, slotGameState->Matrix)
                          : std::vector<WinOnShow>{};
    winShown_ = -1;
    std::int64_t sum = 0;
    bool anyPaid = false;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const DataModel::PatternEntry* cells =
            k < lastSlotResult.Patterns.size() ? lastSlotResult.Patterns[k] : nullptr;
        const int count = cells != nullptr ? static_cast<int>(cells->size()) : kReels;
        // A quick spin lights its lines together at once.
        const float stagger = quick_ ? 0.0f : static_cast<float>(k) * 0.25f;
        reel.StartSequence(
            AnimateLine(stagger + timeOffset, lines[k].first, static_cast<int>(k), count));
        sum += lines[k].second;
        anyPaid = anyPaid || lines[k].second > 0;
    }
    const std::int32_t won = SaturatingAdd(0, sum, "spin win");
    RollCounter(WonLabel(), 0, won);

    // The popup announces the reward: it is paid as it is shown.
    const bool levelUp = round_.LevelUp();
    const std::int32_t levelReward = round_.LevelReward();
    round_.Settle(won, round_.Outcome());
    lastWonCredits = won;
    // Told (and a big one celebrated) after the credit is saved: the display only shows it.
    bool celebrated = false;
    if (outcome) {
        if (won > 0) {
            celebrated = outcome->ShowWin(
                won, round_.Stake(),
                wins_.size() == 1 ? wins_.front().words
                                  : platform::Words([lines = static_cast<int>(wins_.size())] {
                                        return table_texts::WinningLines(lines);
                                    }));
        } else if (!wins_.empty()) {
            outcome->ShowBanner([] { return table_texts::FreeSpinsTitle(); }, wins_.front().words);
        } else {
            outcome->ShowLine([] { return table_texts::NoWin(); });
        }
    }
    // Free spins alone light no line: they show in turn at once.
    if (lines.empty() && !wins_.empty()) StartSequence(ShowWinsInTurn());
    // A landing the save could not take offers no gamble: its win waits for the next start.
    if (won >= 1 && CardGame::CanDouble(won) && !User::GetInstance().SaveFailed())
        SetGambleButton(true);
    // A big win has a sound of its own.
    if (anyPaid && !celebrated && winSoundSource) winSoundSource->Play();
    if (levelUp) {
        platform::Log("slot table: the level-up popup shows its reward of ", levelReward);
        if (topBar) topBar->ShowLevelUp(levelReward);
    }
    UpdateInterfaceData();
}

platform::Sequence GameManager::AnimateLine(float time, int i, int indexOfSprite, int count) {
    co_await platform::Wait(time);
    const auto& shape = DataModel::LineScorer::pattern.at(static_cast<std::size_t>(i));
    for (int c = 0;
         c < static_cast<int>(column.size()) && c != count && c < static_cast<int>(shape.size());
         ++c) {
        const auto& reel = column[static_cast<std::size_t>(c)];
        if (!reel) continue;
        const auto row = static_cast<std::size_t>(shape[static_cast<std::size_t>(c)].first);
        if (row + 1 < reel->element.size() && reel->element[row + 1]) {
            reel->element[row + 1]->StartAnimation(LINE_MODE_ANIMATION);
        }
        const auto slot = static_cast<std::size_t>(indexOfSprite);
        if (slot < lineImage.size() && lineImage[slot]) {
            lineImage[slot]->SetEnabled(true);
            if (static_cast<std::size_t>(i) < lineSprite.size()) {
                lineImage[slot]->sprite = lineSprite[static_cast<std::size_t>(i)];
            }
        }
    }
    if (static_cast<std::size_t>(i) < lineBadge.size() && lineBadge[static_cast<std::size_t>(i)])
        lineBadge[static_cast<std::size_t>(i)]->SetActive(true);
    // A clean-up may have zeroed the count already; it never goes below 0.
    if (waitLinesToShow > 0) {
        --waitLinesToShow;
        // The last line has lit: from now on the wins show one at a time.
        if (waitLinesToShow == 0 && !wins_.empty()) StartSequence(ShowWinsInTurn());
    }
    if (waitLinesToShow == 0 && topBar) topBar->UpdateButtons();
}

platform::Sequence GameManager::ShowWinsInTurn() {
    co_await platform::Wait(kAllWinsSeconds);
    for (std::size_t k = 0; !wins_.empty(); ++k) {
        ShowWinAlone(k % wins_.size());
        co_await platform::Wait(kWinAloneSeconds);
    }
}

void GameManager::ShowWinAlone(std::size_t k) {
    PutOutWins();
    const WinOnShow& win = wins_[k];
    winShown_ = static_cast<int>(k);
    const auto slot = static_cast<std::size_t>(win.line);
    if (win.line >= 0 && slot < lineImage.size() && lineImage[slot])
        lineImage[slot]->SetEnabled(true);
    for (const auto& [c, r] : win.cells) {
        const auto at = static_cast<std::size_t>(c * 3 + r);
        if (at < symbolFrame.size() && symbolFrame[at]) symbolFrame[at]->SetActive(true);
        if (static_cast<std::size_t>(c) >= column.size() || !column[static_cast<std::size_t>(c)])
            continue;
        auto& views = column[static_cast<std::size_t>(c)]->element;
        const auto view = static_cast<std::size_t>(r + 1);
        if (view < views.size() && views[view]) views[view]->StartAnimation(LINE_MODE_ANIMATION);
    }
    if (outcome) outcome->SetDetail(win.words);
}

void GameManager::PutOutWins() {
    for (auto& slot : lineImage) {
        if (slot) slot->SetEnabled(false);
    }
    for (auto& frame : symbolFrame) {
        if (frame) frame->SetActive(false);
    }
    // Only the cells the last spin lit glow; the rest stand still already.
    for (const WinOnShow& win : wins_) {
        for (const auto& [c, r] : win.cells) {
            if (static_cast<std::size_t>(c) >= column.size() ||
                !column[static_cast<std::size_t>(c)])
                continue;
            auto& views = column[static_cast<std::size_t>(c)]->element;
            const auto view = static_cast<std::size_t>(r + 1);
            if (view < views.size() && views[view]) views[view]->StopAnimation();
        }
    }
}
