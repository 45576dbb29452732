/*
 * Runs a whole simulation, from checking the bet to one merged result. Simulate settles the seed
 * and thread count, starts a thread per share of the rounds and waits, reporting progress, until
 * the workers are done. Workers write only to their own slots of the shared vectors; the count of
 * running workers is guarded by the mutex. Tallies are read after the joins, and a worker's
 * failure is rethrown in place of a result.
 */
#include "tools/sim/simulation.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/log.h"
#include "platform/seed_source.h"
#include "profile/user.h"
#include "tools/sim/rounds.h"

namespace sim {
namespace {

// One cache line each, so the workers' progress stores do not slow each other down.
struct alignas(64) PaddedCount {
    std::atomic<std::uint64_t> value{0};
};

}  // namespace

unsigned UsableCpus() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        const int count = CPU_COUNT(&allowed);
        if (count > 0) return static_cast<unsigned>(count);
    }
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

// Ten rounds over four workers give 3, 3, 2, 2. The number of workers must not be 0, as it is the
// divisor.
std::vector<std::uint64_t> SplitRounds(std::uint64_t rounds, unsigned workers) {
    std::vector<std::uint64_t> shares(workers, rounds / workers);
    for (std::uint64_t i = 0; i < rounds % workers; ++i)
        ++shares[i];
    return shares;
}

std::uint64_t WorkerSeed(std::uint64_t runSeed, unsigned worker) {
    // Mixing the index before the XOR keeps neighbouring runs apart: with a bare XOR, run seed 0
    // with worker 1 would give the same seed as run seed 1 with worker 0.
    return platform::SplitMix64(runSeed ^ platform::SplitMix64(0xC0FFEEULL + worker));
}

RunResult Simulate(const Options& options, const std::atomic<bool>& stop,
                   const std::function<void(std::uint64_t, double)>& progress) {
    // A bet off the ladder could never be set on a worker's profile.
    if (std::find(User::BetLevels.begin(), User::BetLevels.end(), options.bet) ==
        User::BetLevels.end())
        throw std::invalid_argument("the bet " + std::to_string(options.bet) +
                                    " is not a step of the bet ladder");
    RunResult run;
    run.game = options.game;
    run.bet = options.bet;
    run.picks = options.picks;
    run.requestedRounds = options.rounds;
    // A drawn seed is kept in the result too, so the run can be repeated.
    run.seed = options.seed ? *options.seed : platform::SeedSource::Next();
    unsigned threads = options.threads != 0 ? options.threads : UsableCpus();
    threads = std::max(1u, threads);
    // No worker is left without rounds: 3 rounds on 8 CPUs use 3 threads. A run of 0 rounds still
    // gets one, so tallies[0] exists below.
    if (options.rounds < threads)
        threads = static_cast<unsigned>(std::max<std::uint64_t>(1, options.rounds));
    run.threads = threads;

    // The model logs a line per spin when the sink is on; a run of millions keeps it off.
    platform::LogSink::Off();

    const std::vector<std::uint64_t> shares = SplitRounds(options.rounds, threads);
    std::vector<PaddedCount> played(threads);
    std::vector<GameTally> tallies(threads, GameTally(options.game, options.bet));
    std::vector<std::exception_ptr> failures(threads);
    std::mutex mutex;
    std::condition_variable finished;
    unsigned running = threads;

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    workers.reserve(threads);
    for (unsigned w = 0; w < threads; ++w) {
        WorkerPlan plan;
        plan.game = options.game;
        plan.rounds = shares[w];
        plan.bet = options.bet;
        plan.seed = WorkerSeed(run.seed, w);
        plan.picks = options.picks;
        // plan and w are copied because they change with each turn of the loop; what is captured
        // by reference outlives the joins.
        workers.emplace_back([&, plan, w] {
            try {
                tallies[w] = PlayRounds(plan, {&stop, &played[w].value});
            } catch (...) {
                // An exception leaving a thread's function would end the process, so it is carried
                // over to the calling thread.
                failures[w] = std::current_exception();
            }
            std::lock_guard lock(mutex);
            --running;
            finished.notify_all();
        });
    }
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    {
        std::unique_lock lock(mutex);
        while (running > 0) {
            // The wait may end by notice, by timeout or for no reason, so the loop condition
            // decides when the work is done.
            finished.wait_for(lock, std::chrono::milliseconds(200));
            if (progress && running > 0) {
                std::uint64_t sum = 0;
                for (const auto& count : played)
                    sum += count.value.load(std::memory_order_relaxed);
                // The callback runs unlocked, so a slow one does not hold up workers that are
                // finishing.
                lock.unlock();
                progress(sum, elapsed());
                lock.lock();
            }
        }
    }
    for (auto& worker : workers)
        worker.join();
    run.seconds = elapsed();
    for (const auto& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }

    // The order is fixed because the cubes and fourth powers are floating-point sums, whose
    // rounding depends on the order of addition.
    run.tally = tallies[0];
    for (unsigned w = 1; w < threads; ++w)
        run.tally.Merge(tallies[w]);
    // Judged by the rounds played, so a stop that arrives after the last batch does not mark the
    // run as interrupted.
    run.interrupted = run.tally.stats.Rounds() < options.rounds;
    if (options.exact) run.exact = ExactFigures(options.game, options.bet);
    return run;
}

}  // namespace sim
