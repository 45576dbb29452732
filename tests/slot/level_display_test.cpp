// The experience bar frame chosen for a progress, and the level display on the slot table.
#include <gtest/gtest.h>

#include <string>

#include "support/slot_table_fixture.h"
#include "table/level_display.h"

namespace {

TEST(ExperienceBarFrame, HasFiveDigitsAfterTheLastUnderscore) {
    const struct {
        double percent;
        const char* frame;
    } cases[] = {
        {0, "experience_bar_anim_00000"},
        {1.9, "experience_bar_anim_00000"},
        {19, "experience_bar_anim_00009"},
        {20, "experience_bar_anim_00010"},
        {57.5, "experience_bar_anim_00028"},
        {99, "experience_bar_anim_00049"},
        {99.99, "experience_bar_anim_00049"},
        // Progress outside 0..100 comes only from a damaged profile; the bar stays drawable.
        {-3, "experience_bar_anim_00000"},
        {250, "experience_bar_anim_00049"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExperienceBarFrameName(c.percent), c.frame) << c.percent;
}

using LevelDisplayTest = SlotTableTest;

TEST_F(LevelDisplayTest, ShowsTheProfilesLevelAndProgress) {
    user().AddTotalExperience(49);  // level 1 ends at 50
    user().AddTotalExperience(1);   // level 2 spans 50..150
    user().AddTotalExperience(40);  // 40 % of it
    manager->UpdateInterfaceData();
    EXPECT_EQ(Object("LevelNumber").GetComponent<platform::Text>()->text, "2");
    EXPECT_EQ(Object("ExperienceBar").GetComponent<platform::Image>()->sprite.path(),
              "Images/interface/experience_bar/experience_bar_anim/experience_bar_anim_00020");
    EXPECT_TRUE(Logged("level 2, experience 90 (bar frame experience_bar_anim_00020)"));
}

}  // namespace
