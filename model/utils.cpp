#include "model/utils.h"

#include <stdexcept>

namespace DataModel {
namespace {

// Stable insertion sort: the lists hold about ten symbols and stay sorted after the first
// draw, so this is one linear pass with no allocation, and equal weights keep their order.
void SortByWeight(std::vector<const Cell*>& items) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        const Cell* item = items[i];
        std::size_t j = i;
        while (j > 0 && item->Probability < items[j - 1]->Probability) {
            items[j] = items[j - 1];
            --j;
        }
        items[j] = item;
    }
}

}  // namespace

std::int32_t Utils::ChooseRandomItemWithWeights(std::vector<const Cell*>& items,
                                                platform::Random& rnd) {
    const double t = rnd.NextDouble();  // drawn first, whatever the list holds
    return ChooseForDraw(items, t);
}

std::int32_t Utils::ChooseForDraw(std::vector<const Cell*>& items, double t) {
    if (items.empty())
        throw std::out_of_range("ChooseRandomItemWithWeights: no items to choose from");
    double total = 0.0;
    for (const Cell* item : items)
        total += static_cast<double>(item->Probability);
    SortByWeight(items);
    const double target = t * total;
    double running = static_cast<double>(items[0]->Probability);
    if (target < running) return 0;
    const auto count = static_cast<std::int32_t>(items.size());
    for (std::int32_t i = 1;; ++i) {
        if (i >= count) return count - 1;
        running += static_cast<double>(items[static_cast<std::size_t>(i)]->Probability);
        if (running > target) return i;
    }
}

}  // namespace DataModel
