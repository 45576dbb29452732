// The slot table over a real save on a small disk that fills up: a spin that cannot be saved
// is not played, the table says why, and the file keeps the last committed state.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "platform/sqlite_preferences.h"
#include "support/raw_save.h"
#include "support/scratch_mount.h"
#include "support/slot_table_fixture.h"
#include "table/save_warning.h"

namespace {

// Runs the slot table over a real SQLite file on a small mounted disk and fills that disk at a
// chosen moment. The tests then compare three views of one state: the profile in memory, what the
// table displays and what the file holds. BeforeBuild opens the store and installs it in the
// profile before the table is built, so the spins pressed later are saved to that file. One test
// fills the disk before a spin, the other between a winning spin and its landing.
class SaveFailureTest : public SlotTableTest {
protected:
    void BeforeBuild() override {
        SKIP_UNLESS_MOUNTED(disk);
        path = (disk.path() / "prefs.sqlite").string();
        save = platform::SqlitePreferences::Open(path);
        ASSERT_TRUE(save);
        // Installed before SetBudget, so the starting budget goes to the SQLite store.
        User::Install(*save, &leaderboard);
        user().SetBudget(100000);
    }
    void TearDown() override {
        // The base teardown runs while the store installed in the profile still exists; save is
        // released only after it.
        SlotTableTest::TearDown();
        save.reset();
    }
    bool WarningShown() {
        platform::GameObject* line = scene->Find("SaveWarningLine");
        return line != nullptr && line->activeInHierarchy();
    }
    std::string WarningText() {
        platform::GameObject* text = scene->Find("SaveWarningText");
        return text != nullptr ? text->GetComponent<platform::Text>()->text : "";
    }

    // Declared before save and so destroyed after it: the store is closed before the disk beneath
    // it goes.
    ScratchMount disk{512 * 1024};
    std::string path;
    std::unique_ptr<platform::SqlitePreferences> save;
};

TEST_F(SaveFailureTest, ASpinThatCannotBeSavedIsNotPlayedAndTheTableSaysWhy) {
    RunUntilIdle();
    EXPECT_FALSE(WarningShown());
    const std::int32_t before = user().Budget();
    disk.Fill();
    // The second press meets a table that has already refused one spin, and must leave the budget
    // just as whole.
    for (int press = 0; press < 2; ++press) {
        Press(kSpinButtonName);
        EXPECT_FALSE(GameManager::isSpinning) << press;
        EXPECT_FALSE(manager->AcceptsSpin());
        EXPECT_EQ(user().Budget(), before);
        EXPECT_EQ(user().PendingWin(), 0);
        Frames(31);
        EXPECT_EQ(Displayed("BudgetValue"), before);
    }
    EXPECT_TRUE(WarningShown());
    EXPECT_EQ(WarningText(), "Your progress cannot be saved: disk full");
    EXPECT_EQ(StoredInt(path, "Budget"), before);

    disk.Unfill();
    ASSERT_TRUE(save->RetryWrites());
    Frames(1);
    EXPECT_FALSE(WarningShown());
    Press(kSpinButtonName);
    EXPECT_TRUE(GameManager::isSpinning);
    // The stake is in the file while the reels still turn, not only once they land.
    EXPECT_EQ(StoredInt(path, "Budget"), before - user().CurrentBet());
}

TEST_F(SaveFailureTest, AWinWhoseLandingCannotBeSavedWaitsInTheFileForTheNextStart) {
    for (int spin = 0; spin < 200; ++spin) {
        RunUntilIdle();
        manager->ClosePopUp();
        const std::int32_t before = user().Budget();
        const std::int32_t bet = user().CurrentBet();
        Press(kSpinButtonName);
        ASSERT_TRUE(GameManager::isSpinning);
        // The win is known as soon as the spin starts. A losing spin is skipped, and RunUntilIdle
        // lets it finish on the next pass.
        const std::int64_t pending = user().PendingWin();
        if (pending == 0) continue;
        // Filled after the stake was saved and before the landing, so only the landing's write
        // fails.
        disk.Fill();
        while (GameManager::isSpinning)
            Frames(1);
        // The landing was undone: the game shows, and the file holds, the stake taken and
        // the win waiting, which the next start pays (User::RecoverPendingWin).
        EXPECT_EQ(user().Budget(), before - bet);
        EXPECT_EQ(user().PendingWin(), pending);
        EXPECT_EQ(StoredInt(path, "Budget"), before - bet);
        EXPECT_EQ(StoredInt(path, "PendingWin"), pending);
        Frames(1);
        EXPECT_TRUE(WarningShown());
        EXPECT_FALSE(manager->AcceptsSpin());
        EXPECT_FALSE(manager->gamble->interactable);
        manager->StartCardGame();
        EXPECT_FALSE(cardGame->IsOpen()) << "no gamble on a save that takes no writes";
        return;
    }
    FAIL() << "no winning spin";
}

}  // namespace
