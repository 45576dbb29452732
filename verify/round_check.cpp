/*
 * Recomputes a round's win from the generator states and choices kept with it, and compares that
 * with the stored win. CheckRound decodes the record, Replay hands it to the function for its
 * kind, and CheckLine words the outcome. A replay yields either a win or a problem; a record that
 * contradicts the rules is reported as a problem and not priced.
 */
#include "verify/round_check.h"

#include <exception>
#include <optional>
#include <variant>

#include "cards/card_vocabulary.h"
#include "doubleup/card_game.h"
#include "lotto/lotto_game.h"
#include "model/slot_game_state.h"
#include "platform/random.h"
#include "platform/seed_source.h"
#include "poker/hand_generator.h"
#include "poker/poker_game_manager.h"
#include "profile/credits.h"
#include "profile/round_replay.h"

namespace {

// What the rules pay for one kept round, or why they cannot say.
struct Replayed {
    // Empty exactly when `problem` says why; CheckRound tests this one and not the text.
    std::optional<std::int64_t> win;
    std::string problem;
};

Replayed Cannot(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

std::int32_t StakeOf(const platform::RoundRecord& row) {
    return SaturatingAdd(0, row.stake, "replayed stake");
}

// The seed 0 has no effect on the card, since SetState replaces the generator's state before it is
// drawn.
CardGame::Card CardFrom(const replay::State& state) {
    platform::Random random(0);
    random.SetState(state);
    return CardGame::GenerateCard(random);
}

Replayed ReplaySpin(const replay::Spin& spin, std::int32_t stake) {
    // Made before the replay: the machine's first face takes a seed of its own.
    DataModel::SlotGameState machine(spin.machine);
    machine.SpinGenerator().SetState(spin.spin);
    // Has to be in place while PlaySpin runs. If the spin takes more or fewer seeds than were
    // kept, it is not the spin that was stored, and its win would prove nothing.
    const platform::SeedReplay refills(spin.seeds);
    const DataModel::SpinWins& wins = machine.PlaySpin(stake);
    if (!refills.TookExactly()) return Cannot("its spin takes other refills than the row keeps");
    return {SaturatingAdd(0, wins.credits, "replayed spin win"), {}};
}

// The stake is the opening bank, and each won pick doubles it: 10 becomes 20, then 40. A lost pick
// leaves 0, after which a further pick contradicts the record. A record marked `left` pays 0
// whatever the bank.
Replayed ReplayGamble(const replay::Gamble& gamble, std::int32_t stake) {
    std::int32_t bank = stake;
    for (std::size_t k = 0; k < gamble.picks.size(); ++k) {
        const replay::Pick& pick = gamble.picks[k];
        if (bank == 0) return Cannot("it keeps a pick after a lost one");
        // Tested before the doubling below, which would otherwise overflow the 32-bit bank.
        if (!CardGame::CanDouble(bank)) return Cannot("it doubles past 32-bit credits");
        if (pick.slot < 1 || pick.slot > 4)
            return Cannot("it picks a slot that is not on the table");
        bank = CardFrom(pick.card) > CardFrom(pick.dealer) ? 2 * bank : 0;
    }
    return {gamble.left ? 0 : bank, {}};
}

Replayed ReplayHand(const replay::Hand& hand, std::int32_t stake) {
    // The shuffle generator is shared by the thread: it is put back as it was.
    const platform::Random::State shuffleBefore = HandGenerator::rng.GetState();
    HandGenerator generator;
    // The hand depends on two generators, this one's own and the shared shuffle, so both kept
    // states must be set before it is generated.
    generator.rnd.SetState(hand.hand);
    HandGenerator::rng.SetState(hand.shuffle);
    const std::int32_t pattern = generator.GenerateHandAndEvaluate().second;
    HandGenerator::rng.SetState(shuffleBefore);
    std::int32_t win = PokerGameManager::PriceOfHand(stake, pattern);
    if (win == 0 && !hand.calls.empty()) return Cannot("it keeps calls on a hand that won nothing");
    for (const replay::Call& call : hand.calls) {
        if (win == 0) return Cannot("it keeps a call after a wrong one");
        if (!CardGame::CanDouble(win)) return Cannot("it doubles past 32-bit credits");
        // A call is right when the card's colour equals the one called. A hand worth 50 with two
        // right calls pays 200; a wrong one leaves 0 and must be the last.
        const bool red = cards::IsRed(CardFrom(call.card).GenerateCardName());
        win = red == call.red ? 2 * win : 0;
    }
    return {hand.left ? 0 : win, {}};
}

Replayed ReplayDraw(const replay::Draw& draw, std::int32_t stake) {
    LottoGame game(LottoGame::kBalls, LottoGame::kPicks, LottoGame::kDraws);
    // The state and the picks go in before the draw, and Win is asked after it, once there are
    // balls to compare.
    game.DrawGenerator().SetState(draw.balls);
    game.PickedBalls = draw.picks;
    game.GenerateRandomBalls();
    return {game.Win(stake), {}};
}

Replayed Replay(const replay::Record& record, std::int32_t stake) {
    try {
        if (const auto* spin = std::get_if<replay::Spin>(&record)) return ReplaySpin(*spin, stake);
        if (const auto* gamble = std::get_if<replay::Gamble>(&record))
            return ReplayGamble(*gamble, stake);
        if (const auto* hand = std::get_if<replay::Hand>(&record)) return ReplayHand(*hand, stake);
        // std::get throws for any other alternative, so a new kind of record without a branch here
        // would be reported as refused by the rules.
        return ReplayDraw(std::get<replay::Draw>(record), stake);
    } catch (const std::exception& error) {
        // A record the rules refuse (a machine without symbols, seven picks).
        return Cannot(std::string("the rules refuse it: ") + error.what());
    }
}

}  // namespace

RoundCheck CheckRound(const platform::RoundRecord& row) {
    RoundCheck check;
    if (row.replay.empty()) return check;  // Older
    // Assumed from here on, so that each early return below counts as a mismatch; equal wins at
    // the end are what changes it to Matches.
    check.verdict = RoundCheck::Verdict::Differs;
    const std::optional<replay::Record> record = replay::Decode(row.replay);
    if (!record) {
        check.problem = "what replays it is unreadable";
        return check;
    }
    // Checked before replaying, as a record of another game could still give a win, perhaps even
    // the stored one.
    if (replay::GameOf(*record) != row.game) {
        check.problem =
            "what replays it is of a " + std::string(replay::GameOf(*record)) + " round";
        return check;
    }
    const Replayed replayed = Replay(*record, StakeOf(row));
    if (!replayed.win) {
        check.problem = replayed.problem;
        return check;
    }
    check.ruleWin = *replayed.win;
    if (check.ruleWin == row.win) check.verdict = RoundCheck::Verdict::Matches;
    return check;
}

std::string CheckLine(const platform::RoundRecord& row, const RoundCheck& check) {
    const std::string round = "round " + std::to_string(row.number) + " (" + row.game + "): ";
    switch (check.verdict) {
        case RoundCheck::Verdict::Matches:
            return {};
        case RoundCheck::Verdict::Older:
            return round + "not verifiable (older round)";
        case RoundCheck::Verdict::Differs:
            break;
    }
    const std::string stored = "stored win " + std::to_string(row.win);
    // Problem texts are worded to follow "but", as in "stored win 40, but it keeps a pick after a
    // lost one". Without one the two wins are set side by side.
    if (!check.problem.empty()) return round + stored + ", but " + check.problem;
    return round + stored + ", the rules give " + std::to_string(check.ruleWin);
}
