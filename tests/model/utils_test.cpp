/*
 * Checks the weighted choice both statistically, with a seeded generator, and exactly, with the
 * draw value passed in. The choice sorts the caller's list by weight and returns an index into
 * that sorted list, so a result only has meaning together with the list after the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "model/cell.h"
#include "model/utils.h"

namespace {

using DataModel::Cell;
using DataModel::Utils;

// Collects pointers, so sorting the list reorders only these and leaves the database itself in
// place.
std::vector<const Cell*> Table() {
    std::vector<const Cell*> items;
    items.reserve(DataModel::CellDatabase::cellList.size());
    for (const auto& cell : DataModel::CellDatabase::cellList)
        items.push_back(&cell);
    return items;
}

TEST(WeightedChoice, DrawsEachSymbolInProportionToItsWeight) {
    auto items = Table();
    platform::Random rnd(2024);
    constexpr int kDraws = 360000;
    std::map<std::string, int> counts;
    for (int i = 0; i < kDraws; ++i)
        counts[items[Utils::ChooseRandomItemWithWeights(items, rnd)]->CollectionID]++;
    // The weights sum to 3.6, the divisor below. Strawberry is left out because its weight is 0.
    const std::map<std::string, double> weights = {
        {"orange", 0.5}, {"lemon", 0.7},      {"plum", 0.2}, {"banana", 0.4}, {"cherry", 0.7},
        {"grapes", 0.4}, {"watermelon", 0.2}, {"bar", 0.2},  {"seven", 0.1},  {"bell", 0.2}};
    for (const auto& [name, weight] : weights) {
        const double p = weight / 3.6;
        const double share = static_cast<double>(counts[name]) / kDraws;
        // For seven, p is 0.1 / 3.6 or about 0.0278, and the tolerance comes to about 0.0014.
        EXPECT_NEAR(share, p, 5 * std::sqrt(p * (1 - p) / kDraws)) << name;
    }
    // Indexing a map inserts missing names, but the loop above looks up only the ten listed, so an
    // entry for strawberry could come only from a draw.
    EXPECT_EQ(counts.count("strawberry"), 0u);
}

TEST(WeightedChoice, SortsTheListInPlaceByWeight) {
    auto items = Table();
    platform::Random rnd(1);
    Utils::ChooseRandomItemWithWeights(items, rnd);
    for (std::size_t i = 1; i < items.size(); ++i)
        EXPECT_LE(items[i - 1]->Probability, items[i]->Probability);
    EXPECT_EQ(items.front()->CollectionID, "strawberry");
}

TEST(WeightedChoice, EdgeCasesOfTheRunningSum) {
    const Cell a(1, "a", 1.0f, 1, 1, 1), b(2, "b", 1.0f, 2, 1, 1), c(3, "c", 2.0f, 3, 1, 1);
    const Cell zero1(4, "z1", 0.0f, 4, 1, 1), zero2(5, "z2", 0.0f, 5, 1, 1);
    // With weights 1, 1 and 2 the total is 4. A draw of 0.25 gives target 1: the first sum, 1, is
    // not above it, the second, 2, is, so index 1. A draw of 0.5 gives target 2, which only the
    // last sum, 4, exceeds. For {c, a} the list sorts to a, c, and target 0.3 lies under the first
    // sum, so index 0 means a.
    const struct {
        std::vector<const Cell*> items;
        double draw;
        std::int32_t expected;
        const char* why;
    } cases[] = {
        {{&c}, 0.0, 0, "a one-item list yields 0"},
        {{&c}, 0.999, 0, "a one-item list yields 0"},
        {{&zero1, &zero2}, 0.25, 1, "all weights 0 yield the last index"},
        {{&a, &b, &c}, 0.25, 1, "a target equal to a running sum selects the next item"},
        {{&a, &b, &c}, 0.5, 2, "a target equal to a running sum selects the next item"},
        {{&a, &b, &c}, 0.0, 0, "target 0 selects the first"},
        {{&zero1, &a}, 0.0, 1, "a weight of 0 is not chosen"},
        {{&c, &a}, 0.1, 0, "the index is into the sorted list"},
    };
    for (const auto& test : cases) {
        // A copy, since the call sorts the list it is given and the cases are const.
        auto items = test.items;
        EXPECT_EQ(Utils::ChooseForDraw(items, test.draw), test.expected)
            << test.why << " @" << test.draw;
    }
}

TEST(WeightedChoice, AnEmptyListIsAnError) {
    std::vector<const Cell*> none;
    platform::Random rnd(3);
    EXPECT_THROW(Utils::ChooseRandomItemWithWeights(none, rnd), std::out_of_range);
}

}  // namespace
