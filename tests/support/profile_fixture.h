// A fresh in-memory profile with a fixed seed source and the log captured, per test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/leaderboard.h"
#include "platform/log.h"
#include "platform/memory_preferences.h"
#include "platform/seed_source.h"
#include "profile/user.h"

// Installs a user profile over the fixture's own store and leaderboard before each test and
// uninstalls it after; derived fixtures run this SetUp first and this TearDown last.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SeedSource::Fix(12345);
        platform::LogSink::ToFunction([this](std::string_view line) { logged.emplace_back(line); });
        User::Install(store, &leaderboard);
    }
    void TearDown() override {
        User::Uninstall();
        // The sink's lambda captures this fixture, so it is switched off before `logged` is
        // destroyed.
        platform::LogSink::Off();
        platform::SeedSource::Unfix();
    }

    // Compares whole lines, so part of a logged line does not match.
    bool Logged(std::string_view line) const {
        for (const auto& l : logged) {
            if (l == line) return true;
        }
        return false;
    }

    platform::MemoryPreferences store;
    platform::LocalLeaderboard leaderboard;
    std::vector<std::string> logged;
};
