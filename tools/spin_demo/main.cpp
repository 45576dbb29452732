// A few spins of the slot model in the terminal, over an in-memory profile.
#include <cstdio>
#include <cstdlib>

#include "model/slot_game_state.h"
#include "platform/log.h"
#include "platform/memory_preferences.h"
#include "platform/seed_source.h"
#include "profile/user.h"

int main(int argc, char** argv) {
    // atoi turns text that is not a number into 0, so such an argument plays no spins, like a
    // negative one.
    const int spins = argc > 1 ? std::atoi(argv[1]) : 5;
    platform::LogSink::Off();
    platform::MemoryPreferences store;
    // The store has to be installed before the user is fetched and played with; it lives in main,
    // so it lasts for all the spins.
    User::Install(store);
    User& user = User::GetInstance();
    DataModel::SlotGameState machine(1);
    for (int i = 0; i < spins; ++i) {
        const std::int32_t bet = user.CurrentBet();
        user.AddBudget(-bet);
        const DataModel::SlotResult result = machine.SpinResult();
        // Matrix is indexed by column first, so the row runs in the outer loop to print the reels
        // side by side.
        for (int r = 0; r < machine.M; ++r) {
            for (int c = 0; c < machine.N; ++c)
                std::printf("%-11s", machine.Matrix[c][r]->CollectionID.c_str());
            std::printf("\n");
        }
        user.AddBudget(result.LineCredits());
        std::printf("bet %d, won %lld on %zu lines, budget %d\n\n", bet,
                    static_cast<long long>(result.LineCredits()), result.WinLines.size(),
                    user.Budget());
    }
    return 0;
}
