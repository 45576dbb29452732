// The paytable page: its rows from the symbol table, and opening and closing it.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "slot/information_slot_manager.h"
#include "support/slot_table_fixture.h"

namespace {

using Row = InformationSlotManager::Row;

// Lowest pay first; equal pays keep the symbol table's order; 1.5 shows as 1; the
// strawberry (weight 0) has no row.
const std::vector<Row> kExpectedRows = {
    {"1_orange", "1", "2", "3"},     {"2_lemon", "1", "2", "3"},  {"5_cherry", "1", "2", "3"},
    {"4_banana", "1", "2", "3"},     {"6_grapes", "1", "2", "3"}, {"3_plum", "2", "4", "6"},
    {"7_watermelon", "2", "4", "6"}, {"8_bar", "2", "4", "6"},    {"11_bell", "2", "4", "6"},
    {"9_seven", "10", "20", "30"},
};

TEST(Paytable, ListsEveryPayableSymbolByPay) {
    EXPECT_EQ(InformationSlotManager::getWonCredits(), kExpectedRows);
}

using PaytablePageTest = SlotTableTest;

TEST_F(PaytablePageTest, OpensWithOneRowPerSymbolAndClosesWithItsButton) {
    for (int opening = 0; opening < 2; ++opening) {
        Press("PaytableButton");
        Frames(1);  // the page builds its rows when it starts
        platform::GameObject& zone = Object(kPaytableZoneName);
        ASSERT_EQ(zone.childCount(), static_cast<int>(kExpectedRows.size()))
            << "opening " << opening;
        for (int i = 0; i < zone.childCount(); ++i) {
            const platform::GameObject& row = *zone.GetChild(i);
            const Row& expected = kExpectedRows[static_cast<std::size_t>(i)];
            EXPECT_EQ(row.localPosition, (platform::Vec3{0, i * 100.0f - 400.0f, 1}));
            for (const char* image : {"Image", "Image1", "Image2"}) {
                EXPECT_EQ(row.FindChild(image)->GetComponent<platform::Image>()->sprite.path(),
                          "Images/Symbols/" + expected[0]);
            }
            EXPECT_EQ(row.FindChild("Text")->GetComponent<platform::Text>()->text, expected[1]);
            EXPECT_EQ(row.FindChild("Text1")->GetComponent<platform::Text>()->text, expected[2]);
            EXPECT_EQ(row.FindChild("Text2")->GetComponent<platform::Text>()->text, expected[3]);
        }
        Press("PaytableCloseButton");
        EXPECT_EQ(scene->Find(kPaytablePageName), nullptr);  // destroyed with its rows
        EXPECT_EQ(scene->Find("PaytableRow"), nullptr);
    }
}

}  // namespace
