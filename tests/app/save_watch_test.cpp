// The save watch of a run: a headless run ends after a failed write; a window run plays on
// and retries on later frames, but not while a win waits in the save.
#include "app/save_watch.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "platform/log.h"
#include "profile/user.h"

namespace {

namespace fs = std::filesystem;

class SaveWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::LogSink::Off();
        fs::create_directories(dir);
        store = platform::SqlitePreferences::Open((dir / "prefs.sqlite").string());
        ASSERT_TRUE(store);
        User::Install(*store);
        User::GetInstance();  // first-run defaults, written while writes land
    }
    void TearDown() override {
        Unlock();
        User::Uninstall();
        store.reset();
        fs::remove_all(dir);
    }
    // Another program takes the write lock; the next write fails at once.
    void LockAndFailAWrite() {
        ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        store->SetInt("Budget", 1);
        ASSERT_NE(store->WriteError(), "");
    }
    void Unlock() {
        if (holder == nullptr) return;
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        holder = nullptr;
    }

    fs::path dir = fs::temp_directory_path() / ("casino-watch-" + std::to_string(::getpid()));
    std::unique_ptr<platform::SqlitePreferences> store;
    sqlite3* holder = nullptr;
};

TEST_F(SaveWatchTest, AHeadlessRunEndsOneFrameAfterAFailedWriteAndNamesIt) {
    app::SaveWatch watch(*store, true);
    EXPECT_TRUE(watch.AfterFrame());
    EXPECT_EQ(watch.Problem(), "");
    LockAndFailAWrite();
    EXPECT_TRUE(watch.AfterFrame());  // the frame that draws the warning line
    EXPECT_FALSE(watch.AfterFrame());
    EXPECT_EQ(watch.Problem(), "casino: cannot write the save " + store->Path() +
                                   ": it is in use by another program; play stopped at the "
                                   "last saved state");
}

TEST_F(SaveWatchTest, AWindowRunRetriesOnLaterFramesUnlessAWinWaits) {
    for (const bool winWaits : {false, true}) {
        if (winWaits) User::GetInstance().SetPendingWin(300);
        app::SaveWatch watch(*store, false);
        LockAndFailAWrite();
        Unlock();
        int frames = 0;
        while (frames < 200 && !store->WriteError().empty()) {
            EXPECT_TRUE(watch.AfterFrame());
            ++frames;
        }
        if (winWaits) {
            // Paid at the next start instead, where no round can be running.
            EXPECT_NE(store->WriteError(), "");
            EXPECT_NE(watch.Problem(), "");
        } else {
            EXPECT_EQ(store->WriteError(), "");
            EXPECT_GT(frames, 1) << "retried on a later frame, not at once";
            EXPECT_LE(frames, 60);
        }
    }
}

}  // namespace
