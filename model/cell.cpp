/*
 * Supplies the symbol rows that line scoring matches by name and pays by MultiFactor, with a
 * symbol's text form and its loading from a row.
 */
#include "model/cell.h"

#include <cstdio>

namespace DataModel {

// The weights add up to 3.6, so orange's share is 0.5 / 3.6, about 14%.
const std::vector<Cell> CellDatabase::cellList = {
    {1, "orange", 0.5f, 1, 1, 1.0},     {2, "lemon", 0.7f, 2, 1, 1.0},
    {3, "plum", 0.2f, 3, 1, 2.0},       {4, "banana", 0.4f, 4, 1, 1.5},
    {5, "cherry", 0.7f, 5, 1, 1.0},     {6, "grapes", 0.4f, 6, 1, 1.5},
    {7, "watermelon", 0.2f, 7, 1, 2.0}, {8, "bar", 0.2f, 8, 1, 2.0},
    {9, "seven", 0.1f, 9, 1, 10.0},     {10, "strawberry", 0.0f, 10, 1, 1.0},
    {11, "bell", 0.2f, 11, 1, 2.0},
};

std::string Cell::ToString() const {
    char weight[32];
    // %g drops trailing zeros, so the first row reads "(1, 0.5 )".
    std::snprintf(weight, sizeof weight, "%g", static_cast<double>(Probability));
    std::string text = "(";  // appended piecewise: g++ 12 at -O3 misreports chained + (-Wrestrict)
    text += std::to_string(CellId);
    text += ", ";
    text += weight;
    text += " )";
    return text;
}

std::string Cell::GetInsertQuery() {
    throw NotImplemented("Cell::GetInsertQuery is not implemented");
}

void Cell::InitializeResource(const RowReader& reader) {
    // Columns are read by position, so a query must select them in this order.
    CellId = reader.GetInt32(0);
    CollectionID = reader.GetString(1);
    Probability = reader.GetFloat(2);
    Index = reader.GetInt32(3);
    SlotId = reader.GetInt32(4);
    MultiFactor = reader.GetDouble(5);
}

}  // namespace DataModel
