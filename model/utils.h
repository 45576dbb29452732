// The weighted choice that every symbol draw goes through, and a debug print.
#pragma once

#include <cstdint>
#include <iostream>
#include <vector>

#include "model/cell.h"
#include "platform/random.h"

namespace DataModel {

class Utils {
public:
    // Sorts `items` in place by ascending weight and returns an index into the sorted list,
    // each item with probability weight / total. All weights 0: the last item.
    static std::int32_t ChooseRandomItemWithWeights(std::vector<const Cell*>& items,
                                                    platform::Random& rnd);
    // The same choice for a given uniform draw t in [0, 1): the steps after the draw.
    static std::int32_t ChooseForDraw(std::vector<const Cell*>& items, double t);
    // Exactly `count` calls of ChooseRandomItemWithWeights in a row (same draws, same indices,
    // in order into `out`), with the weights summed once instead of once per call.
    static void ChooseRandomItemsWithWeights(std::vector<const Cell*>& items, platform::Random& rnd,
                                             std::int32_t* out, std::size_t count);

    template <typename T>
    static void PrintMatrix(const std::vector<std::vector<T>>& matrix) {
        for (const auto& row : matrix) {
            std::cout << '\n';
            for (const auto& item : row)
                std::cout << item << ", ";
        }
    }
};

}  // namespace DataModel
