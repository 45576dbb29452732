/*
 * Pins the fixed symbol table and the row type it is made of: the order and values of the rows,
 * copying one, its text form and filling one from a RowReader. The tests share the static
 * CellDatabase::cellList, so those that change a cell work on a copy or a new object. List
 * positions start at 0 while the ids start at 1.
 */
#include <gtest/gtest.h>

#include "model/cell.h"
#include "model/slot_game_state.h"

namespace {

using DataModel::Cell;
using DataModel::CellDatabase;

TEST(CellDatabase, HoldsElevenSymbolsOfMachineOneInTableOrder) {
    const auto& cells = CellDatabase::cellList;
    ASSERT_EQ(cells.size(), 11u);
    const char* names[] = {"orange",     "lemon", "plum",  "banana",     "cherry", "grapes",
                           "watermelon", "bar",   "seven", "strawberry", "bell"};
    const double multipliers[] = {1.0, 1.0, 2.0, 1.5, 1.0, 1.5, 2.0, 2.0, 10.0, 1.0, 2.0};
    float total = 0;
    int weighted = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].CellId, static_cast<int>(i) + 1);
        EXPECT_EQ(cells[i].Index, cells[i].CellId);
        EXPECT_EQ(cells[i].SlotId, 1);
        EXPECT_EQ(cells[i].CollectionID, names[i]);
        EXPECT_EQ(cells[i].MultiFactor, multipliers[i]);
        total += cells[i].Probability;
        weighted += cells[i].Probability > 0 ? 1 : 0;
    }
    // The weights add up to 3.6, not 1, and a float sum picks up rounding, so the comparison
    // allows for it.
    EXPECT_FLOAT_EQ(total, 3.6f);
    EXPECT_EQ(weighted, 10);
    EXPECT_EQ(cells[9].Probability, 0.0f);  // the free-spin symbol is never drawn
}

TEST(Cell, ACopyEqualsItsSourceButIsItsOwn) {
    const Cell& row = CellDatabase::cellList[4];
    Cell copy(row);
    EXPECT_NE(&copy, &row);
    EXPECT_EQ(copy.CellId, row.CellId);
    EXPECT_EQ(copy.CollectionID, row.CollectionID);
    EXPECT_EQ(copy.Probability, row.Probability);
    EXPECT_EQ(copy.MultiFactor, row.MultiFactor);
    copy.CollectionID = "bell";
    copy.Probability = 9;
    // The copy now holds "bell" and 9, and the shared row must not have followed it.
    EXPECT_EQ(CellDatabase::cellList[4].CollectionID, "cherry");
    EXPECT_EQ(CellDatabase::cellList[4].Probability, 0.7f);
}

TEST(Cell, TextFormAndUnimplementedInsert) {
    EXPECT_EQ(CellDatabase::cellList[1].ToString(), "(2, 0.7 )");
    EXPECT_EQ(CellDatabase::cellList[9].ToString(), "(10, 0 )");
    Cell cell(CellDatabase::cellList[0]);
    EXPECT_THROW(cell.GetInsertQuery(), DataModel::NotImplemented);
    DataModel::SlotGameState state;
    EXPECT_THROW(state.GetInsertQuery(), DataModel::NotImplemented);
}

TEST(Cell, LoadsFromARow) {
    struct Row final : DataModel::RowReader {
        // The integer answer depends on the column, so the fields show where they were read: Index
        // 30 means column 3 and SlotId 40 means column 4. The other getters ignore the column, so
        // only their types and values are checked.
        std::int32_t GetInt32(int column) const override { return column * 10; }
        std::string GetString(int) const override { return "plum"; }
        float GetFloat(int) const override { return 0.25f; }
        double GetDouble(int) const override { return 2.5; }
    } row;
    Cell cell;
    cell.InitializeResource(row);
    EXPECT_EQ(cell.CellId, 0);
    EXPECT_EQ(cell.CollectionID, "plum");
    EXPECT_EQ(cell.Probability, 0.25f);
    EXPECT_EQ(cell.Index, 30);
    EXPECT_EQ(cell.SlotId, 40);
    EXPECT_EQ(cell.MultiFactor, 2.5);
}

}  // namespace
