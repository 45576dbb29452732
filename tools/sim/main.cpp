// casino-sim: plays rounds of a game through its own model and prints the par sheet.
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/sim/options.h"
#include "tools/sim/par_sheet.h"
#include "tools/sim/simulation.h"
#include "tools/sim/svg_chart.h"

namespace {

// Set by the signal handler and read by the simulation, hence atomic.
std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

// The first Ctrl-C asks the workers to stop and the sheet of what was played is printed; a
// second one ends the program at once.
extern "C" void OnInterrupt(int) {
    stopRequested.store(true);
    std::signal(SIGINT, SIG_DFL);
}

// From 90 seconds on, the fraction is dropped and minutes are split off: 125.7 gives "2m05s",
// while 89.9 stays "89.9s".
std::string Duration(double seconds) {
    char text[32];
    if (seconds >= 90) {
        std::snprintf(text, sizeof text, "%dm%02ds", static_cast<int>(seconds) / 60,
                      static_cast<int>(seconds) % 60);
    } else {
        std::snprintf(text, sizeof text, "%.1fs", seconds);
    }
    return text;
}

// played must not exceed total: the rounds left are an unsigned difference, and the bar's dashes
// are 30 minus the filled part. For 250,000 of 1,000,000 rounds after 0.5 s it shows 7 marks and
// 23 dashes, 0.50 M rounds/s and 1.5s left.
void DrawProgress(std::uint64_t played, std::uint64_t total, double seconds) {
    const double done = total ? static_cast<double>(played) / static_cast<double>(total) : 1.0;
    const double rate = seconds > 0 ? static_cast<double>(played) / seconds : 0.0;
    const double left = rate > 0 ? static_cast<double>(total - played) / rate : 0.0;
    constexpr int kWidth = 30;
    const int filled = static_cast<int>(done * kWidth);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(kWidth - filled), '-');
    // The carriage return redraws the same line, and the closing escape erases what a longer
    // earlier line left behind. With no rate yet, the time left is a question mark.
    std::fprintf(stderr, "\r[%s] %5.1f %%  %.2f M rounds/s  %s left \x1b[K", bar.c_str(),
                 done * 100, rate / 1e6, rate > 0 ? Duration(left).c_str() : "?");
    std::fflush(stderr);
}

// stdout may be a full disk or a closed pipe: a sheet that did not arrive is a failure.
bool WriteOut(const std::string& text) {
    // fputs may only fill the buffer, so a full disk can show up first at the flush; both results
    // count.
    const bool written = std::fputs(text.c_str(), stdout) >= 0;
    if (std::fflush(stdout) == 0 && written) return true;
    std::fputs("casino-sim: writing to standard output failed\n", stderr);
    return false;
}

}  // namespace

// Exit codes: 2 for a bad command line, 1 for a failed run or output, 130 (128 + SIGINT) for an
// interrupted run whose output was written, 0 otherwise.
int main(int argc, char** argv) {
    sim::Options options;
    try {
        options = sim::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const sim::OptionError& error) {
        std::fprintf(stderr, "casino-sim: %s\n(casino-sim --help lists the options)\n",
                     error.what());
        return 2;
    }
    if (options.help) {
        return WriteOut(sim::Usage()) ? 0 : 1;
    }
    if (options.version) {
        return WriteOut(sim::VersionText()) ? 0 : 1;
    }
    // Opened first, so a path that cannot be written fails before a long run, not after.
    FILE* chart = nullptr;
    if (!options.chart.empty()) {
        chart = std::fopen(options.chart.c_str(), "w");
        if (chart == nullptr) {
            std::fprintf(stderr, "casino-sim: cannot write the chart to %s\n",
                         options.chart.c_str());
            return 1;
        }
    }

    std::signal(SIGINT, OnInterrupt);
    // Only a terminal gets the bar, so a redirected stderr is not filled with control sequences.
    const bool showProgress = !options.quiet && isatty(STDERR_FILENO) != 0;
    sim::RunResult run;
    try {
        run = sim::Simulate(options, stopRequested, [&](std::uint64_t played, double seconds) {
            if (showProgress) DrawProgress(played, options.rounds, seconds);
        });
    } catch (const std::exception& error) {
        std::fprintf(stderr, "\ncasino-sim: the run failed: %s\n", error.what());
        if (chart != nullptr) std::fclose(chart);
        return 1;
    }
    // Wipes the bar so that the sheet does not start on the same terminal line.
    if (showProgress) std::fputs("\r\x1b[K", stderr);

    const std::string sheet = options.json ? sim::JsonSheet(run) : sim::TextSheet(run);
    // A failure is remembered rather than returned at once, so the chart is still written and
    // closed.
    const bool sheetWritten = WriteOut(sheet);
    if (chart != nullptr) {
        const std::string svg = sim::SvgChart(run);
        const bool written = std::fwrite(svg.data(), 1, svg.size(), chart) == svg.size();
        // fclose stands first so that it runs even after a short write; it also flushes, so its
        // result can reveal a late write error.
        if (std::fclose(chart) != 0 || !written) {
            std::fprintf(stderr, "casino-sim: writing the chart to %s failed\n",
                         options.chart.c_str());
            return 1;
        }
        if (!options.quiet)
            std::fprintf(stderr, "casino-sim: chart written to %s\n", options.chart.c_str());
    }
    if (!sheetWritten) return 1;
    return run.interrupted ? 130 : 0;
}
