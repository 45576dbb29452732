// The program played headless by scripted keys and game controller buttons (--keys, --pad),
// which reach the game through the headless driver as a window's keys and pad reach it
// through SDL: the focus ring walks to SPIN, a press spins, and the screen reader's lines
// name each button and tell the outcome.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "casino_process.h"
#include "support/temp_dir.h"

using casino_test::kSmall;
using casino_test::Outcome;
using casino_test::Plus;
using casino_test::ReadText;
using casino_test::RunCasino;

namespace {

std::vector<std::string> Lines(const std::string& text, const std::string& start) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(start, 0) == 0) found.push_back(line.substr(start.size()));
    }
    return found;
}

// `button` at frames 10, 14, 18, ... `count` times, as --keys or --pad takes them.
std::string Presses(const std::string& button, int count, int from = 10) {
    std::string list;
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + button + "@" + std::to_string(from + 4 * i);
    return list;
}

TEST(CasinoInput, TheKeyboardAndAGameControllerWalkToSpinAndSpin) {
    struct Case {
        const char* option;
        const char* next;
        const char* press;
    };
    for (const Case& c : {Case{"--keys", "Tab", "Return"}, Case{"--pad", "rb", "a"}}) {
        SCOPED_TRACE(c.option);
        TempDir data("input");
        const auto log = data.path() / "run.log";
        const auto run = [&](const std::string& presses) {
            const Outcome outcome = RunCasino(
                Plus(kSmall, {"--open", "slot", "--frames", "400", "--seed", "7", "--data-dir",
                              data.str(), "--log", log.string(), c.option, presses}));
            EXPECT_TRUE(outcome.exited && outcome.status == 0) << outcome.err;
            return ReadText(log);
        };
        // Where SPIN lies in the reading order of this screen.
        const std::vector<std::string> walk = Lines(run(Presses(c.next, 16)), "reader: focus ");
        int steps = 0;
        while (steps < static_cast<int>(walk.size()) && walk[steps] != "Spin")
            ++steps;
        ASSERT_LT(steps, static_cast<int>(walk.size())) << "the ring never came to SPIN";

        const std::string played = run(Presses(c.next, steps + 1) + "," + c.press + "@" +
                                       std::to_string(10 + 4 * (steps + 1)));
        EXPECT_EQ(Lines(played, "spin: landed").size(), 1u) << played;
        const std::vector<std::string> told = Lines(played, "reader: Spin: ");
        ASSERT_EQ(told.size(), 1u) << played;
        EXPECT_NE(told[0].find(", budget "), std::string::npos) << told[0];
    }
}

TEST(CasinoInput, UnknownKeysAndButtonsAreRefusedByName) {
    for (const auto& [option, value, said] :
         {std::tuple{"--keys", "Enter@3", "--keys: no KEY is called 'Enter'"},
          {"--pad", "stick-in@3", "--pad: no BUTTON is called 'stick-in'"},
          {"--pad", "a", "--pad expects BUTTON@FRAME"}}) {
        const Outcome outcome = RunCasino(Plus(kSmall, {"--frames", "5", option, value}));
        EXPECT_EQ(outcome.status, 2);
        EXPECT_NE(outcome.err.find(said), std::string::npos) << outcome.err;
    }
}

}  // namespace
