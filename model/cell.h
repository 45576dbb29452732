// One symbol of one slot machine, and the built-in symbol table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/abstract_resource.h"

namespace DataModel {

class Cell final : public AbstractResource, public IProbabilistic {
public:
    Cell() = default;
    Cell(std::int32_t cellId, std::string collectionId, float probability, std::int32_t index,
         std::int32_t slotId, double multifFactor)
        : CellId(cellId),
          CollectionID(std::move(collectionId)),
          Probability(probability),
          Index(index),
          SlotId(slotId),
          MultiFactor(multifFactor) {}
    Cell(const Cell&) = default;
    Cell& operator=(const Cell&) = default;

    std::string ToString() const;
    std::string GetInsertQuery() override;
    void InitializeResource(const RowReader& reader) override;
    float GetProbability() const override { return Probability; }
    void SetProbability(float value) override { Probability = value; }

    std::int32_t CellId = 0;
    std::string CollectionID;  // the symbol's name; equal names show the same symbol
    float Probability = 0.0f;  // relative draw weight, not normalised
    std::int32_t Index = 0;
    std::int32_t SlotId = 0;
    double MultiFactor = 0.0;  // a line of 3, 4, 5 pays MultiFactor x bet x 1, 2, 3
};

class CellDatabase {
public:
    // Built once, in this order, and never changed: readers keep pointers to the rows.
    static const std::vector<Cell> cellList;
};

}  // namespace DataModel
