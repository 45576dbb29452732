// Leaving the slot table while the card double-up holds a stake asks first: LEAVE forfeits
// the stake, STAY changes nothing; with nothing at stake the table is left at once.
#include <gtest/gtest.h>

#include "support/slot_table_fixture.h"
#include "table/confirm_panel.h"

namespace {

using SlotLeaveTest = SlotTableTest;

TEST_F(SlotLeaveTest, LeavingWithAGambleStakeAsksFirst) {
    EXPECT_TRUE(manager->AllowLeave([] {})) << "nothing at stake";
    for (const bool leave : {false, true}) {
        OpenGamble(400);
        const std::int32_t budget = user().Budget();
        bool left = false;
        ASSERT_FALSE(manager->AllowLeave([&] {
            left = true;
            screen->SetActive(false);
        }));
        EXPECT_EQ(manager->confirmPanel->question->text,
                  "Leave the table?\nThe 400 in play will be lost.");
        Press(leave ? "ConfirmLeaveButton" : "ConfirmStayButton");
        EXPECT_EQ(left, leave);
        EXPECT_FALSE(manager->confirmPanel->IsOpen());
        EXPECT_EQ(cardGame->IsOpen(), !leave);
        EXPECT_EQ(user().PendingWin(), leave ? 0 : 400);
        EXPECT_EQ(user().Budget(), budget);
        if (!leave) {
            Pick(1, true);
            RevealPick();
            EXPECT_FALSE(manager->AllowLeave([] {}));
            EXPECT_EQ(manager->confirmPanel->question->text,
                      "Leave the table?\nThe 800 in play will be lost.")
                << "after a won pick the bank is at stake";
            manager->confirmPanel->Stay();
            Press("CollectButton");
            EXPECT_EQ(user().Budget(), budget + 800);
        }
    }
}

}  // namespace
