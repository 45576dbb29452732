/*
 * Checks the simulator's command line at two levels. The Options tests call ParseOptions directly
 * and compare the parsed fields or the text of the OptionError it throws. The CasinoSim tests
 * start the built program through a shell with RunTool and judge it by its exit status and by what
 * reaches the pipe. Those runs use few rounds and mostly a fixed seed, except for the interrupt
 * test, which needs a run too long to finish.
 */
#include "tools/sim/options.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Covers both ways of giving a value, "--bet=200" and "--draws 1000". --draws, --spins and
// --rounds all fill the same rounds field, and options may stand before the game's name.
TEST(Options, ReadsEveryOption) {
    const sim::Options o = sim::ParseOptions({"lotto", "--draws", "1000", "--bet=200", "--seed",
                                              "9", "--threads", "3", "--json", "--chart", "c.svg",
                                              "--quiet", "--picks", "1,2,3,40,47,48", "--exact"});
    EXPECT_EQ(o.game, sim::Game::Lotto);
    EXPECT_EQ(o.rounds, 1000u);
    EXPECT_EQ(o.bet, 200);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.threads, 3u);
    EXPECT_TRUE(o.json && o.quiet && o.exact);
    EXPECT_EQ(o.chart, "c.svg");
    EXPECT_EQ(o.picks, (std::array<std::int32_t, 6>{1, 2, 3, 40, 47, 48}));
    const sim::Options d = sim::ParseOptions({"slot"});
    EXPECT_EQ(d.rounds, 1'000'000u);
    EXPECT_EQ(d.bet, 50);
    // The seed is optional rather than zero by default, so a seed left out can be told from --seed
    // 0.
    EXPECT_FALSE(d.seed.has_value());
    EXPECT_EQ(d.threads, 0u) << "one per usable CPU";
    EXPECT_FALSE(d.exact);
    EXPECT_EQ(sim::ParseOptions({"--spins", "5", "slot"}).rounds, 5u);
    EXPECT_EQ(sim::ParseOptions({"poker", "--rounds", "5"}).rounds, 5u);
    // After "--" words are no longer read as options, so "poker" is the game here, and "--json" in
    // the same place is refused below as an unknown game.
    EXPECT_EQ(sim::ParseOptions({"--rounds", "5", "--", "poker"}).game, sim::Game::Poker);
    EXPECT_EQ(sim::ParseOptions({"--chart", "C.SVG", "slot"}).chart, "C.SVG");
    // --version is honoured even though an unknown option follows it.
    EXPECT_TRUE(sim::ParseOptions({"--version", "--bogus"}).version);
}

// Each message is the start of the expected text, not all of it. The 23-digit spin count is too
// big for 64 bits, yet it must be reported as out of range, not as something other than a whole
// number; its row lists just the first digits, "not 9999".
TEST(Options, BadCommandLinesSayWhatIsWrong) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{}, "which game? choose slot, poker or lotto"},
        {{"blackjack"}, "unknown game \"blackjack\": choose slot, poker or lotto"},
        {{"slot", "poker"}, "one game at a time: slot or poker"},
        {{"slot", "--spins", "1e6"}, "--spins takes a whole number, not \"1e6\""},
        {{"slot", "--spins", "-5"}, "--spins takes a whole number, not \"-5\""},
        {{"slot", "--spins", "0"}, "--spins must be from 1 to 1000000000000, not 0"},
        {{"slot", "--spins", "99999999999999999999999"},
         "--spins must be from 1 to 1000000000000, not 9999"},
        {{"slot", "--spins"}, "--spins needs a value"},
        {{"poker", "--spins", "10"},
         "--spins does not count poker rounds: use --deals or --rounds"},
        {{"slot", "--bet", "75"},
         "--bet must be a step of the bet ladder: 50, 100, 200, 300, 400, 500 or 1000, not 75"},
        {{"slot", "--threads", "0"}, "--threads must be from 1 to 1024, not 0"},
        {{"slot", "--picks", "1,2,3,4,5,6"}, "--picks is for the lotto only"},
        {{"lotto", "--picks", "1,2,3,4,5"}, "--picks takes six different numbers from 1 to 48"},
        {{"lotto", "--picks", "1,2,3,4,5,5"}, "--picks takes six different numbers from 1 to 48"},
        {{"lotto", "--picks", "1,2,3,4,5,49"}, "--picks must be from 1 to 48, not 49"},
        {{"slot", "--json=yes"}, "--json takes no value"},
        {{"slot", "--exact=yes"}, "--exact takes no value"},
        {{"slot", "--fast"}, "unknown option --fast"},
        {{"slot", "--seed", "1", "--seed", "2"}, "--seed is given twice"},
        {{"slot", "--json", "--json"}, "--json is given twice"},
        {{"slot", "--threads=2", "--threads", "3"}, "--threads is given twice"},
        {{"slot", "--spins", "5", "--rounds", "6"},
         "the round count is given twice (--spins and --rounds)"},
        {{"slot", "--", "--json"}, "unknown game \"--json\": choose slot, poker or lotto"},
        {{"slot", "--chart", "sheet.png"},
         "--chart draws SVG: give a file name ending in .svg, not \"sheet.png\""},
        {{"slot", "--chart", "svg"}, "--chart draws SVG"},
    };
    for (const auto& c : cases) {
        try {
            sim::ParseOptions(c.args);
            // Reached only if nothing was thrown. An exception of another type is not caught here,
            // and GoogleTest reports it as a failure.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const sim::OptionError& error) {
            // rfind with position 0 can match only at the very start, so this is a prefix test.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}

// The status stays -1 when the pipe could not be opened, and is also -1 when the command did not
// exit normally; otherwise it is the exit code.
struct Outcome {
    int status = -1;
    std::string output;  // stdout and stderr
};

// `streams` says where stdout and stderr go; the captured output is what reaches stdout.
Outcome RunTool(const std::string& arguments, const std::string& streams = "2>&1",
                const std::string& wrapper = "") {
    Outcome outcome;
    // A shell runs this line, so the arguments may hold shell syntax, and a wrapper has to end
    // with its own space, as "taskset -c 0 " does.
    const std::string command = wrapper + CASINO_SIM + " " + arguments + " " + streams;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return outcome;
    std::array<char, 4096> buffer{};
    std::size_t read;
    // Reads to the end of the output before pclose waits for the command. fread adds no
    // terminating zero, so the count it returns sets how much is appended.
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        outcome.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// The last case has a valid .svg name, so it passes the option check and fails only because its
// directory does not exist. With both streams captured, the prefix check also shows that nothing
// was printed before the message.
TEST(CasinoSim, BadOptionsFailWithAMessage) {
    for (const char* arguments :
         {"", "slot --spins lots", "slot --bet 7", "roulette", "slot --chart /no/such/dir/x.svg"}) {
        const Outcome outcome = RunTool(arguments);
        EXPECT_NE(outcome.status, 0) << arguments;
        EXPECT_EQ(outcome.output.rfind("casino-sim: ", 0), 0u)
            << arguments << ": " << outcome.output;
    }
}

// A sheet that cannot be written is a failed run, not a silent success.
TEST(CasinoSim, ASheetThatCannotBeWrittenFails) {
    for (const char* arguments : {"poker --deals 1000 --seed 1 --quiet", "--help"}) {
        // Order matters in this redirection: stderr is first pointed at the pipe, then stdout
        // alone goes to /dev/full, where writes fail for lack of space. The captured text is
        // therefore just the error message.
        const Outcome outcome = RunTool(arguments, "2>&1 >/dev/full");
        EXPECT_NE(outcome.status, 0) << arguments;
        EXPECT_EQ(outcome.output.rfind("casino-sim: ", 0), 0u)
            << arguments << ": " << outcome.output;
    }
}

TEST(CasinoSim, ARunPrintsItsSheet) {
    const Outcome json = RunTool("poker --deals 2000 --seed 3 --threads 2 --json");
    EXPECT_EQ(json.status, 0) << json.output;
    EXPECT_EQ(json.output.rfind("{\"schema\":3,\"game\":\"poker\",\"rounds\":2000,", 0), 0u)
        << json.output;
    const Outcome exact = RunTool("slot --spins 2000 --seed 3 --threads 2 --exact --json");
    EXPECT_EQ(exact.status, 0) << exact.output;
    // Only the leading digits of the exact return are compared, which leaves the later ones free.
    EXPECT_NE(exact.output.find(",\"exact\":{\"rtp\":1.43008"), std::string::npos) << exact.output;
    const Outcome help = RunTool("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("usage: casino-sim slot|poker|lotto"), std::string::npos);
    const Outcome version = RunTool("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output.rfind("casino-sim ", 0), 0u) << version.output;
    // The first newline is also the last character, so the version is a single line.
    EXPECT_EQ(version.output.find('\n'), version.output.size() - 1) << version.output;
}

TEST(CasinoSim, TheChartIsWrittenWhereItSays) {
    // The process id in the name keeps test runs that go on at the same time from writing to one
    // file.
    const std::string chart =
        ::testing::TempDir() + "casino-sim-chart-" + std::to_string(::getpid()) + ".svg";
    // stdout is thrown away and stderr captured, so the note about the chart must be the whole of
    // the output.
    const Outcome run = RunTool("lotto --draws 3000 --seed 2 --chart " + chart, "2>&1 >/dev/null");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "casino-sim: chart written to " + chart + "\n");
    FILE* written = std::fopen(chart.c_str(), "r");
    ASSERT_NE(written, nullptr);
    // Five zeroed bytes with four read into them: the fifth stays zero and ends the string for
    // EXPECT_STREQ.
    std::array<char, 5> start{};
    EXPECT_EQ(std::fread(start.data(), 1, 4, written), 4u);
    std::fclose(written);
    std::remove(chart.c_str());
    EXPECT_STREQ(start.data(), "<svg");
}

// The default is one worker per CPU that the process may use, not per core of the machine.
TEST(CasinoSim, ThreadsFollowTheAffinityMask) {
    // A trial run: it fails if taskset is missing or CPU 0 may not be used, and then the test is
    // skipped. When it works, the real run has one CPU and must report one thread.
    if (std::system("taskset -c 0 true 2>/dev/null") != 0) GTEST_SKIP() << "no taskset";
    const Outcome run = RunTool("poker --deals 1000 --seed 1 --json", "2>&1", "taskset -c 0 ");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("\"threads\":1,"), std::string::npos) << run.output;
}

// Ctrl-C stops the workers; the sheet of what was played is still printed.
TEST(CasinoSim, AnInterruptPrintsWhatWasPlayed) {
    // The tool runs in the background with the largest count allowed, so it cannot finish in half
    // a second. The closing wait passes its exit status on as the shell's own. A shell without job
    // control starts background commands with SIGINT ignored, so the tool has to set up its own
    // handling of the signal.
    const Outcome outcome = RunTool(
        "slot --spins 1000000000000 --threads 2 --quiet & sleep 0.5; kill -INT $!; wait $!");
    // 130 is 128 plus 2, the number of SIGINT: the usual shell status for an interrupted command.
    EXPECT_EQ(outcome.status, 130) << outcome.output;
    EXPECT_NE(outcome.output.find("STOPPED EARLY"), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("return to player"), std::string::npos);
}

}  // namespace
