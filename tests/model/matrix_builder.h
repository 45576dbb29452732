// Builds reel matrices from symbol names, row by row as they appear on screen.
#pragma once

#include <array>
#include <stdexcept>
#include <string_view>

#include "model/cell.h"
#include "model/line_scorer.h"

inline const DataModel::Cell* Symbol(std::string_view name) {
    for (const auto& cell : DataModel::CellDatabase::cellList) {
        if (cell.CollectionID == name) return &cell;
    }
    throw std::invalid_argument("no such symbol");
}

// rows[r][c]: row 0 on top. Returns matrix[column][row].
inline DataModel::ReelMatrix MatrixOf(const std::array<std::array<std::string_view, 5>, 3>& rows) {
    DataModel::ReelMatrix matrix(5, std::vector<const DataModel::Cell*>(3));
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 5; ++c)
            matrix[c][r] = Symbol(rows[r][c]);
    }
    return matrix;
}
