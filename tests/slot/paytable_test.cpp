// The paytable page: its rows from the symbol table, and opening and closing it.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "model/line_scorer.h"
#include "slot/information_slot_manager.h"
#include "support/profile_fixture.h"
#include "support/slot_table_fixture.h"

namespace {

using Row = InformationSlotManager::Row;

// Lowest pay first; equal pays keep the symbol table's order; the strawberry (weight 0) has
// no row.
const std::vector<Row> kExpectedRows = {
    {"1_orange", "1", "2", "3"},     {"2_lemon", "1", "2", "3"},      {"5_cherry", "1", "2", "3"},
    {"4_banana", "1.5", "3", "4.5"}, {"6_grapes", "1.5", "3", "4.5"}, {"3_plum", "2", "4", "6"},
    {"7_watermelon", "2", "4", "6"}, {"8_bar", "2", "4", "6"},        {"11_bell", "2", "4", "6"},
    {"9_seven", "10", "20", "30"},
};

TEST(Paytable, ListsEveryPayableSymbolByPay) {
    EXPECT_EQ(InformationSlotManager::getWonCredits(), kExpectedRows);
}

class PaytablePays : public ProfileTest {};

// The page shows what the machine pays: for every row, every line length and every bet of the
// ladder, the printed multiple times the bet is what the line scorer pays on the middle line.
TEST_F(PaytablePays, EveryPrintedMultipleTimesTheBetIsTheLinePay) {
    User::GetInstance();
    for (const Row& row : InformationSlotManager::getWonCredits()) {
        const std::string name = row[0].substr(row[0].find('_') + 1);
        const DataModel::Cell* symbol = nullptr;
        for (const DataModel::Cell& cell : DataModel::CellDatabase::cellList) {
            if (cell.CollectionID == name) symbol = &cell;
        }
        ASSERT_NE(symbol, nullptr) << name;
        // Fillers that match neither the symbol nor each other, and no wild.
        std::vector<const DataModel::Cell*> fillers;
        for (const DataModel::Cell& cell : DataModel::CellDatabase::cellList) {
            if (cell.CollectionID != name && cell.CollectionID != "bell" &&
                cell.CollectionID != "strawberry" && fillers.size() < 3) {
                fillers.push_back(&cell);
            }
        }
        for (int length = 3; length <= 5; ++length) {
            DataModel::ReelMatrix matrix(5, std::vector<const DataModel::Cell*>(3));
            for (std::size_t c = 0; c < 5; ++c) {
                matrix[c][0] = fillers[c % 2];
                matrix[c][2] = fillers[(c + 1) % 2];
                matrix[c][1] = static_cast<int>(c) < length ? symbol : fillers[2];
            }
            const double shown = std::stod(row[static_cast<std::size_t>(length - 2)]);
            for (const std::int32_t bet : User::BetLevels) {
                const DataModel::SlotResult result =
                    DataModel::LineScorer().CalculateScore(matrix, bet);
                std::int32_t middleLine = -1;
                for (const auto& [line, credits] : result.WinLines) {
                    if (line == 0) middleLine = credits;
                }
                EXPECT_EQ(middleLine, static_cast<std::int32_t>(shown * bet))
                    << name << " x" << length << " at bet " << bet;
            }
        }
    }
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
