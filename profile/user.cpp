/*
 * Keeps one player's profile in a preference store, reading and writing the store on nearly every
 * call instead of holding copies. GetInstance builds the profile on first use from what Install
 * named, and the constructor fills a new store with starting values. A round ledger calls in here
 * to move credits, park an unfinished round under its pending keys, and later turn it into a
 * history row. Experience raises the level and gathers a reward that stays in memory until the
 * ledger pays it. Bets are kept as an index into a ladder, checked each time it is read.
 */
#include "profile/user.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <limits>
#include <optional>

#include "platform/log.h"
#include "platform/memory_preferences.h"
#include "profile/constants.h"
#include "profile/credits.h"
#include "profile/date_text.h"
#include "profile/round.h"

namespace {

// What Install was given, which is not owned, and what GetInstance made of it, which is. The
// instance holds a reference to the store, so it must be gone before the fallback store is.
struct Installed {
    platform::Preferences* store = nullptr;
    platform::Leaderboard* leaderboard = nullptr;
    std::unique_ptr<User> instance;
    std::unique_ptr<platform::MemoryPreferences> fallback;
};

// Each thread has its own set: a store installed on one thread is unknown to another, where
// GetInstance would start a separate profile in memory.
thread_local Installed installed;

constexpr std::string_view kBetKey = "_currentBet";
// The unfinished round beside each pending win: a poker hand can wait while the slot plays.
constexpr std::string_view kPendingRoundKey = "PendingRound";
constexpr std::string_view kPokerPendingRoundKey = "PokerPendingRound";
constexpr std::string_view kPokerGame = "poker";
// What replays each: the pending round's text, a line break, then the replay. The text tells
// a replay of this round from one a version that does not know the key left behind.
constexpr std::string_view kPendingReplayKey = "PendingRoundReplay";
constexpr std::string_view kPokerPendingReplayKey = "PokerPendingRoundReplay";

// The poker game has a pair of keys to itself; any other name shares the second pair, so of those
// games only one round can be pending at a time.
std::string_view PendingRoundKey(std::string_view game) {
    return game == kPokerGame ? kPokerPendingRoundKey : kPendingRoundKey;
}

std::string_view PendingReplayKey(std::string_view game) {
    return game == kPokerGame ? kPokerPendingReplayKey : kPendingReplayKey;
}

void DropKey(platform::Preferences& store, std::string_view key) {
    if (store.HasKey(key)) store.DeleteKey(key);
}

// A text for one tab-separated field: tabs and line breaks become spaces.
std::string OneField(std::string_view text) {
    std::string field(text);
    for (char& c : field) {
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    }
    return field;
}

struct PendingRound {
    std::string game;
    std::int64_t stake = 0;
    std::int64_t win = 0;
    std::string outcome;
};

// "game<TAB>stake<TAB>win<TAB>outcome", as SetPendingRound writes it.
std::optional<PendingRound> ParsePendingRound(std::string_view text) {
    // Only the first three tabs split the text and the rest is the outcome. "slot", "50", "120"
    // and "three bells" joined by tabs give stake 50 and win 120.
    std::string_view fields[4];
    for (int i = 0; i < 3; ++i) {
        const std::size_t tab = text.find('\t');
        if (tab == std::string_view::npos) return std::nullopt;
        fields[i] = text.substr(0, tab);
        text.remove_prefix(tab + 1);
    }
    fields[3] = text;
    PendingRound round;
    round.game = std::string(fields[0]);
    round.outcome = std::string(fields[3]);
    for (const auto& [field, number] :
         {std::pair{fields[1], &round.stake}, std::pair{fields[2], &round.win}}) {
        // The number must fill its field: "12x", "+5" and an empty field are refused, while "-5"
        // is read.
        const auto [end, error] =
            std::from_chars(field.data(), field.data() + field.size(), *number);
        if (error != std::errc() || end != field.data() + field.size() || field.empty())
            return std::nullopt;
    }
    if (round.game.empty()) return std::nullopt;
    return round;
}
constexpr std::int32_t kTopBetIndex = static_cast<std::int32_t>(User::BetLevels.size()) - 1;

std::int32_t ClampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A level for the threshold arithmetic: from 9269 on (either sign) both thresholds pass the
// 32-bit range anyway, and within these bounds 50 x L x L cannot overflow 64 bits.
std::int64_t ThresholdLevel(std::int32_t level) {
    constexpr std::int64_t kFar = 1 << 20;
    return std::clamp<std::int64_t>(level, -kFar, kFar);
}

}  // namespace

thread_local std::int32_t User::_currentBet = 0;

User& User::GetInstance() {
    // The profile is built on the first call, so Install has to come before it; otherwise the
    // memory store is taken and its contents are lost with it.
    if (!installed.instance) {
        if (installed.store == nullptr) {
            platform::Log(
                "profile: no preference store installed; this profile lives in memory only");
            installed.fallback = std::make_unique<platform::MemoryPreferences>();
            installed.store = installed.fallback.get();
        }
        installed.instance.reset(new User(*installed.store, installed.leaderboard));
    }
    return *installed.instance;
}

void User::Install(platform::Preferences& store, platform::Leaderboard* leaderboard) {
    // The instance goes first because it may still refer to the fallback. References obtained from
    // GetInstance before this call are dead afterwards; the next call builds a profile on the new
    // store.
    installed.instance.reset();
    installed.fallback.reset();
    installed.store = &store;
    installed.leaderboard = leaderboard;
}

void User::Uninstall() {
    // Members are assigned in the order they are declared, so here too the instance is destroyed
    // before the fallback.
    installed = Installed{};
}

User::User(platform::Preferences& store, platform::Leaderboard* leaderboard)
    : store_(store), leaderboard_(leaderboard), settings_(store) {
    // The marker key tells a finished first run. With it present no starting value is written, and
    // only a bet index off the ladder is corrected.
    if (store_.HasKey(Constants::USERSYNC)) {
        _currentBet = StoredBetIndex();
        return;
    }
    platform::PreferencesTransaction first(store_);
    SetUserId("1");
    SetName("Zorbalin");
    SetBudget(kFirstRunBudget);
    SetTotalMoneyIn(0);
    SetRealMoneyIn(0);
    SetFreeSpins(0);
    SetTotalSpins(0);
    SetCurrentSlotId(1);
    // The level must be set before experience is added: at level 0 the threshold is 0, so a total
    // of 0 would already raise a level. At level 1 it is 50. Adding 0 still writes the total and
    // reports it to the leaderboard.
    SetLevel(1);
    AddTotalExperience(0);
    SetLevelUp(false);
    SetLastTimeBonus(FormatDateTime(std::time(nullptr)));
    if (store_.HasKey(kBetKey)) {
        _currentBet = StoredBetIndex();
    } else {
        _currentBet = 0;
        store_.SetInt(kBetKey, 0);
    }
    // Written last: an interrupted first run is redone in full at the next start.
    store_.SetString(Constants::USERSYNC, Constants::USERSYNC);
}

std::string User::UserId() const {
    return store_.GetString("UserId");
}
void User::SetUserId(std::string_view value) {
    store_.SetString("UserId", value);
}
std::string User::Name() const {
    return store_.GetString("Name");
}
void User::SetName(std::string_view value) {
    store_.SetString("Name", value);
}
std::int32_t User::Budget() const {
    return store_.GetInt("Budget");
}
void User::SetBudget(std::int32_t value) {
    store_.SetInt("Budget", value);
}
// The amount is 64 bits wide so that a stake can be negated without overflow. A budget of
// 2147483600 plus 100 stops at 2147483647.
void User::AddBudget(std::int64_t amount) {
    SetBudget(SaturatingAdd(Budget(), amount, "Budget"));
}

// A missing time is written as now before it is read, so this getter can change the save.
std::string User::LastTimeBonus() {
    if (!store_.HasKey("LastTimeBonus")) SetLastTimeBonus(FormatDateTime(std::time(nullptr)));
    return store_.GetString("LastTimeBonus");
}
void User::SetLastTimeBonus(std::string_view value) {
    store_.SetString("LastTimeBonus", value);
}

std::int32_t User::TotalMoneyIn() const {
    return store_.GetInt("TotalMoneyIn");
}
void User::SetTotalMoneyIn(std::int32_t value) {
    store_.SetInt("TotalMoneyIn", value);
}
std::int32_t User::LottoBet() const {
    return store_.GetInt("LottoBet");
}
void User::SetLottoBet(std::int32_t value) {
    store_.SetInt("LottoBet", value);
}
std::int32_t User::RealMoneyIn() const {
    return store_.GetInt("RealMoneyIn");
}
void User::SetRealMoneyIn(std::int32_t value) {
    store_.SetInt("RealMoneyIn", value);
}
std::int32_t User::FreeSpins() const {
    return store_.GetInt("FreeSpins");
}
void User::SetFreeSpins(std::int32_t value) {
    store_.SetInt("FreeSpins", value);
}
std::int32_t User::BetFreeSpins() const {
    return store_.GetInt("BetFreeSpins");
}
void User::SetBetFreeSpins(std::int32_t value) {
    store_.SetInt("BetFreeSpins", value);
}
std::int32_t User::TotalSpins() const {
    return store_.GetInt("TotalSpins");
}
void User::SetTotalSpins(std::int32_t value) {
    store_.SetInt("TotalSpins", value);
}
bool User::QuickSpin() const {
    return settings_.Current().quickSpin;
}

// Goes through the settings object rather than straight to the store, so that its cached copy and
// its revision follow the change.
void User::SetQuickSpin(bool value) {
    settings_.SetQuickSpin(value);
}

std::int32_t User::CurrentSlotId() const {
    return store_.GetInt("CurrentSlotId");
}
void User::SetCurrentSlotId(std::int32_t value) {
    store_.SetInt("CurrentSlotId", value);
}
std::int32_t User::Level() const {
    return store_.GetInt("Level");
}
void User::SetLevel(std::int32_t value) {
    store_.SetInt("Level", value);
}
std::int32_t User::TotalExperience() const {
    return store_.GetInt("TotalExperience");
}

// Adds experience and raises at most one level per call, however large the gain: level 1 with a
// new total of 400 becomes level 2, and the next call, even with 0, makes it 3.
void User::AddTotalExperience(std::int32_t value) {
    const std::int32_t total = SaturatingAdd(TotalExperience(), value, "TotalExperience");
    const std::int32_t level = Level();
    // Compared in 64 bits: past the 32-bit range a threshold is out of reach, even for a total
    // saturated at the limit, instead of clamping to it and raising a level on every call.
    const std::int64_t l = ThresholdLevel(level);
    // The threshold is 25 x L x (L + 1): 50 at level 1, 150 at level 2, 300 at level 3. Level 9268
    // would need 2147627300, more than a 32-bit total can hold, so experience raises no level
    // beyond it.
    if (total >= (l * (l + 1) * 50) >> 1) {
        SetLevelUp(true);
        const std::int32_t next = SaturatingAdd(level, 1, "Level");
        SetLevel(next);
        // Rewards add up until they are taken: reaching level 2 gives 100, and reaching level 3
        // before that is paid makes it 250. The sum is not in the store, which is why Round::Step
        // puts it back by hand when a save fails.
        _amountLevel =
            SaturatingAdd(_amountLevel, static_cast<std::int64_t>(next) * 50, "AmountLevel");
    }
    store_.SetInt("TotalExperience", total);
    if (leaderboard_ != nullptr) {
        // The score is the total read back from the store, so it must be written first. As it is
        // the whole total and not the gain, a report that fails is made good by the next one.
        leaderboard_->ReportScore(static_cast<std::int64_t>(TotalExperience()),
                                  Constants::LEADERBOARDID, [](bool) {});
    }
}

std::int32_t User::PendingWin() const {
    return store_.GetInt("PendingWin");
}
void User::SetPendingWin(std::int32_t value) {
    store_.SetInt("PendingWin", value);
}

// Ends a round of this session: the history row first, then the tally. The tally lives in memory
// only, and Round::Step restores it if the save does not take the row.
void User::RecordRound(std::string_view game, std::int64_t stake, std::int64_t win,
                       std::string_view outcome, std::string_view replay) {
    AppendRound(game, stake, win, outcome, replay);
    session_.rounds = SaturatingAdd(session_.rounds, 1, "session rounds");
    session_.staked += stake;
    session_.won += win;
}

void User::AppendRound(std::string_view game, std::int64_t stake, std::int64_t win,
                       std::string_view outcome, std::string_view replay) {
    platform::RoundRecord round;
    round.time = static_cast<std::int64_t>(std::time(nullptr));
    round.game = OneField(game);
    round.stake = stake;
    round.win = win;
    // Callers must have moved the round's credits already, or the row would show the budget from
    // before the payout.
    round.budgetAfter = Budget();
    round.outcome = OneField(outcome);
    round.replay = OneField(replay);
    store_.AppendRound(round);
    // The row replaces the pending record. Inside the caller's transaction both changes land
    // together, so a crash cannot leave the round both recorded and pending.
    DropKey(store_, PendingRoundKey(game));
    DropKey(store_, PendingReplayKey(game));
}

void User::SetPendingRound(std::string_view game, std::int64_t stake, std::int64_t win,
                           std::string_view outcome, std::string_view replay) {
    // OneField keeps a tab in the game's name from shifting the fields after it, and keeps line
    // breaks out, since one separates this record from its replay below.
    const std::string record = OneField(game) + '\t' + std::to_string(stake) + '\t' +
                               std::to_string(win) + '\t' + OneField(outcome);
    store_.SetString(PendingRoundKey(game), record);
    if (replay.empty()) {
        // Without a replay an older one must go, or it would lie beside a round it does not
        // describe.
        DropKey(store_, PendingReplayKey(game));
    } else {
        store_.SetString(PendingReplayKey(game), record + '\n' + OneField(replay));
    }
}

// A round that won nothing leaves no pending win to find, yet still needs its row, so recovery
// asks for the records too.
bool User::HasPendingRound() const {
    return store_.HasKey(kPendingRoundKey) || store_.HasKey(kPokerPendingRoundKey);
}

// Turns the record a crash left into a history row. The name only picks the pair of keys; the row
// carries the game named in the record, so "slot" also recovers a gamble or lotto round.
// Round::RecoverAtStart pays the win before calling this, so the row's budget includes it.
void User::RecoverPendingRound(std::string_view game) {
    const std::string_view key = PendingRoundKey(game);
    if (!store_.HasKey(key)) {
        DropKey(store_, PendingReplayKey(game));
        return;
    }
    const std::string record = store_.GetString(key);
    // Only a replay written with this very record belongs to it.
    const std::string replay = store_.GetString(PendingReplayKey(game));
    // The length is compared first, which also keeps the index of the line break within the text.
    const bool replayFits = replay.size() > record.size() &&
                            replay.compare(0, record.size(), record) == 0 &&
                            replay[record.size()] == '\n';
    if (const std::optional<PendingRound> round = ParsePendingRound(record)) {
        // A round of the last run: it goes to the history, not to this session's tally.
        AppendRound(
            round->game, round->stake, round->win, round->outcome,
            replayFits ? std::string_view(replay).substr(record.size() + 1) : std::string_view());
    } else {
        platform::Log("profile: the unfinished round's record \"", record,
                      "\" is unreadable; dropped");
    }
    // AppendRound drops the keys of the game named in the record. These are the keys that were
    // read, so an unreadable record goes as well and is not met again at each start.
    DropKey(store_, key);
    DropKey(store_, PendingReplayKey(game));
}

std::int32_t User::PokerPendingWin() const {
    return store_.GetInt("PokerPendingWin");
}
void User::SetPokerPendingWin(std::int32_t value) {
    store_.SetInt("PokerPendingWin", value);
}

std::int32_t User::RecoverPendingWin() {
    return Round::RecoverAtStart(*this);
}

// The match is exact, so "true" counts as damage. A missing or damaged flag is written as False,
// which is why this getter is not const.
bool User::LevelUp() {
    if (!store_.HasKey("LevelUp")) SetLevelUp(false);
    const std::string text = store_.GetString("LevelUp");
    if (text == "True") return true;
    if (text != "False") {
        // Only this class writes the flag; anything else is damage. Repair it rather than
        // fail on every start.
        platform::Log("profile: LevelUp held \"", text, "\", not True or False; reset to False");
        SetLevelUp(false);
    }
    return false;
}
void User::SetLevelUp(bool value) {
    store_.SetString("LevelUp", value ? "True" : "False");
}

// Reads the index and moves one outside the ladder to the nearest end, in the save as well: -3
// becomes 0. Its callers can therefore use the result as a subscript unchecked.
std::int32_t User::StoredBetIndex() {
    const std::int32_t index = store_.GetInt(kBetKey);
    if (index >= 0 && index <= kTopBetIndex) return index;
    const std::int32_t nearest = std::clamp(index, 0, kTopBetIndex);
    platform::Log("profile: bet index ", index, " is off the ladder; set to ", nearest);
    store_.SetInt(kBetKey, nearest);
    return nearest;
}

std::int32_t User::CurrentBet() {
    return BetLevels[static_cast<std::size_t>(StoredBetIndex())];
}

void User::IncreaseBet() {
    // Starts from the stored index, not the copy in memory, which may be stale if the save changed
    // meanwhile. On the top step nothing is written.
    _currentBet = StoredBetIndex();
    if (_currentBet < kTopBetIndex) {
        store_.SetInt(kBetKey, ++_currentBet);
        platform::Log("bet: raised to ", BetLevels[static_cast<std::size_t>(_currentBet)]);
    }
}

void User::DecreaseBet() {
    _currentBet = StoredBetIndex();
    if (_currentBet > 0) {
        store_.SetInt(kBetKey, --_currentBet);
        platform::Log("bet: lowered to ", BetLevels[static_cast<std::size_t>(_currentBet)]);
    }
}

// The total at which the level began, equal to the next threshold of the level below: level 3
// gives (150 - 50) x 3 / 2 = 150, as getNextExpTreshHold(2) does.
std::int32_t User::getOldExpTreshHold(std::int32_t level) {
    const std::int64_t l = ThresholdLevel(level);
    return ClampToInt32(((50 * l - 50) * l) >> 1);
}

std::int32_t User::getNextExpTreshHold(std::int32_t level) {
    const std::int64_t l = ThresholdLevel(level);
    return ClampToInt32((l * (l + 1) * 50) >> 1);
}

// Progress through the current level as a whole percentage, cut and not rounded. Level 3 runs from
// 150 to 300, so a total of 200 is 33.3 and returns 33.
double User::GetProcentExp() const {
    const std::int32_t level = Level();
    const double old = getOldExpTreshHold(level);
    const double next = getNextExpTreshHold(level);
    if (!(next > old)) return 0.0;  // only a damaged level (below 1) has no span
    const double fraction = (static_cast<double>(TotalExperience()) - old) / (next - old) * 100.0;
    // A damaged store could put the total far outside the level; keep the cast defined.
    const double bounded = std::clamp(fraction, -1e9, 1e9);
    // The remainder makes a full level read as 0, not 100: a total of 150 still at level 2 gives
    // 0. A total below the level's start gives a negative result.
    return static_cast<double>(static_cast<std::int64_t>(bounded) % 100);
}
