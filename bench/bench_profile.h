// A profile in memory with logging off and a fixed seed source: what every model benchmark runs on.
#pragma once

#include "platform/leaderboard.h"
#include "platform/log.h"
#include "platform/memory_preferences.h"
#include "platform/seed_source.h"
#include "profile/user.h"

struct BenchProfile {
    BenchProfile() {
        platform::LogSink::Off();
        platform::SeedSource::Fix(2024);
        User::Install(store, &board);
        User::GetInstance();
    }
    ~BenchProfile() { User::Uninstall(); }
    BenchProfile(const BenchProfile&) = delete;
    BenchProfile& operator=(const BenchProfile&) = delete;

    platform::MemoryPreferences store;
    platform::LocalLeaderboard board;
};
