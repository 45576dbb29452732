/*
 * Checks that log calls reach whichever sink is set at the moment: a function, a file or stderr.
 * Each call makes one line, its arguments joined with nothing between them. The sink is shared by
 * the whole process, so each test sets its own and turns it off at the end, before the locals that
 * a function sink captured are gone.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log.h"
#include "support/temp_dir.h"

namespace {

TEST(Log, WritesOneLinePerCallAndNothingWhenOff) {
    std::vector<std::string> lines;
    platform::LogSink::ToFunction([&](std::string_view line) { lines.emplace_back(line); });
    platform::Log("won=", "True");
    platform::Log("patt=", 57);
    platform::LogSink::Off();
    platform::Log("dropped");
    EXPECT_EQ(lines, (std::vector<std::string>{"won=True", "patt=57"}));
}

TEST(Log, ToFileAppendsLines) {
    const TempDir dir("log");
    const auto path = dir.path() / "run.log";
    ASSERT_TRUE(platform::LogSink::ToFile(path.string()));
    platform::Log("first");
    platform::Log("second");
    platform::LogSink::Off();
    std::ifstream in(path);
    std::string a, b;
    std::getline(in, a);
    std::getline(in, b);
    EXPECT_EQ(a, "first");
    EXPECT_EQ(b, "second");
}

TEST(Log, AFileThatCannotBeOpenedIsReportedAndKeepsStderr) {
    platform::LogSink::ToStderr();  // the sink an earlier test in this process left off
    // The folder is missing, so the open fails.
    EXPECT_FALSE(platform::LogSink::ToFile("/nonexistent-dir/x/log.txt"));
    EXPECT_TRUE(platform::LogSink::Enabled());
    platform::LogSink::Off();
}

}  // namespace
