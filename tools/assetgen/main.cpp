// casino-assetgen: draws every picture and synthesises every sound the game loads, into an
// asset folder, by resource path. Deterministic: the same program writes the same bytes.
//
//   casino-assetgen --out DIR [--only PREFIX]... [--jobs N] [--contact-sheet FILE.png]
//   casino-assetgen --colour-vision   (the paylines' colours as colour-blind players see them)
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/assetgen/catalogue.h"
#include "tools/assetgen/contact_sheet.h"
#include "tools/assetgen/fonts.h"
#include "tools/assetgen/line_style.h"
#include "tools/assetgen/output.h"

namespace {

// Empty or zero fields mean the default: no `only` selects every job, `jobs` 0 takes the
// hardware's thread count, and no `contactSheet` skips the sheet.
struct Options {
    std::string out;
    std::vector<std::string> only;
    unsigned jobs = 0;
    std::string contactSheet;
};

// Returns 2 so that a bad command line can be told from a failed run, which exits with 1.
int Usage() {
    std::fprintf(stderr,
                 "usage: casino-assetgen --out DIR [--only PREFIX]... [--jobs N] "
                 "[--contact-sheet FILE.png]\n       casino-assetgen --colour-vision\n");
    return 2;
}

// An option without its value falls through to the final else and is refused like an unknown one.
// A repeated --out replaces the earlier value, while --only adds up. A --jobs value that is not a
// number becomes 0, the default.
bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (arg == "--only" && hasValue) {
            options.only.emplace_back(argv[++i]);
        } else if (arg == "--jobs" && hasValue) {
            options.jobs = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--contact-sheet" && hasValue) {
            options.contactSheet = argv[++i];
        } else {
            return false;
        }
    }
    return !options.out.empty();
}

// Matches both ways, because a job may be named by a folder. "Images" selects every job below it,
// and "Images/Lotto/ball_7" selects the job "Images/Lotto", which then writes all 48 numbered
// balls.
bool Selected(const Options& options, const std::string& name) {
    if (options.only.empty()) return true;
    for (const std::string& prefix : options.only) {
        if (name.starts_with(prefix) || prefix.starts_with(name)) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // The paylines' colours through a colour-blindness simulation (docs/colour-vision.md).
    if (argc == 2 && std::string_view(argv[1]) == "--colour-vision") {
        std::fputs(assetgen::ColourVisionReport().c_str(), stdout);
        return 0;
    }
    Options options;
    if (!Parse(argc, argv, options)) return Usage();
    const auto started = std::chrono::steady_clock::now();
    try {
        const assetgen::Fonts fonts;
        assetgen::JobList all = assetgen::AllJobs();
        assetgen::JobList jobs;
        for (assetgen::Job& job : all) {
            // Moving empties the job left in `all`, which is not used again.
            if (Selected(options, job.name)) jobs.push_back(std::move(job));
        }
        assetgen::AssetWriter writer(options.out);
        std::atomic<std::size_t> next{0};
        std::mutex failuresMutex;
        std::vector<std::string> failures;
        auto work = [&] {
            // The atomic increment hands each index to exactly one thread. `jobs` must not change
            // while the threads run, as they read it without a lock.
            for (std::size_t i = next++; i < jobs.size(); i = next++) {
                try {
                    jobs[i].run(fonts, writer);
                } catch (const std::exception& e) {
                    // Caught here because an exception leaving a thread's function would end the
                    // program. The worker goes on with the next job.
                    std::lock_guard lock(failuresMutex);
                    failures.push_back(jobs[i].name + ": " + e.what());
                }
            }
        };
        unsigned threads = options.jobs != 0 ? options.jobs : std::thread::hardware_concurrency();
        // hardware_concurrency may return 0, and no job may be selected, so at least one thread is
        // kept. Three jobs on eight cores give three threads.
        threads = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(jobs.size())));
        std::vector<std::thread> pool;
        // Counts from 1 because the main thread works too.
        for (unsigned t = 1; t < threads; ++t)
            pool.emplace_back(work);
        work();
        // After the joins no worker is left, so `failures` can be read without its mutex.
        for (std::thread& t : pool)
            t.join();

        for (const std::string& failure : failures) {
            std::fprintf(stderr, "casino-assetgen: %s\n", failure.c_str());
        }
        if (!failures.empty()) return 1;
        if (!options.contactSheet.empty() &&
            !assetgen::WriteContactSheet(fonts, options.out, options.contactSheet)) {
            std::fprintf(stderr, "casino-assetgen: cannot write %s\n",
                         options.contactSheet.c_str());
            return 1;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("casino-assetgen: %zu files in %s (%u threads, %.2f s)\n",
                    writer.Written().size(), options.out.c_str(), threads, seconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "casino-assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
