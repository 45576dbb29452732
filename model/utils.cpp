#include "model/utils.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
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

// True exactly when SortByWeight would leave the list as it is.
bool SortedByWeight(const std::vector<const Cell*>& items) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        if (items[i]->Probability < items[i - 1]->Probability) return false;
    }
    return true;
}

constexpr std::size_t kShortList = 32;

// The running sums of a short list that is already in weight order. They are added in list
// order, so the last one is also the total as the plain walk sums it: choosing from them
// gives the walk's index bit for bit, without its unpredictable early exit.
class RunningSums {
public:
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): sums_ is written up to span_
    explicit RunningSums(const std::vector<const Cell*>& items) : count_(items.size()) {
        double sum = static_cast<double>(items[0]->Probability);
        sums_[0] = sum;
        bool ordered = std::isfinite(sum);
        for (std::size_t i = 1; i < count_; ++i) {
            sum += static_cast<double>(items[i]->Probability);
            ordered = ordered && std::isfinite(sum) && sum >= sums_[i - 1];
            sums_[i] = sum;
        }
        // Finite sums that never fall (no negative weight) can be searched by halves: the first
        // sum past the target is the count of those at or below it. Past the list, +infinity.
        ordered_ = ordered;
        while (span_ < count_)
            span_ *= 2;
        for (std::size_t i = count_; i < span_; ++i)
            sums_[i] = std::numeric_limits<double>::infinity();
    }

    // The first index whose running sum passes t x total, else the last index.
    std::int32_t Choose(double t) const {
        const double target = t * sums_[count_ - 1];
        if (ordered_) {
            std::size_t at = 0;  // sums_[at - 1] <= target, once at > 0
            for (std::size_t half = span_ / 2; half > 0; half /= 2)
                at += sums_[at + half - 1] <= target ? half : 0;
            return static_cast<std::int32_t>(std::min(at, count_ - 1));
        }
        std::uint32_t passed = 0;  // bit i: sums_[i] > target
        for (std::size_t i = 0; i < count_; ++i) {
            passed |= static_cast<std::uint32_t>(sums_[i] > target) << i;
        }
        if (passed == 0) return static_cast<std::int32_t>(count_) - 1;
        return static_cast<std::int32_t>(std::countr_zero(passed));
    }

private:
    std::size_t count_;
    std::size_t span_ = 1;  // count_ rounded up to a power of two
    bool ordered_ = false;
    // The first count_ are the sums, up to span_ the padding; nothing past span_ is read, so
    // the array is left unset (zeroing it cost more than a draw).
    std::array<double, kShortList> sums_;
};

// The walk as it stands: sum in the list's current order, sort, walk the running sums.
std::int32_t SumSortAndWalk(std::vector<const Cell*>& items, double t) {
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

}  // namespace

std::int32_t Utils::ChooseRandomItemWithWeights(std::vector<const Cell*>& items,
                                                platform::Random& rnd) {
    const double t = rnd.NextDouble();  // drawn first, whatever the list holds
    return ChooseForDraw(items, t);
}

std::int32_t Utils::ChooseForDraw(std::vector<const Cell*>& items, double t) {
    if (items.empty()) {
        throw std::out_of_range("ChooseRandomItemWithWeights: no items to choose from");
    }
    if (items.size() > kShortList || !SortedByWeight(items)) return SumSortAndWalk(items, t);
    return RunningSums(items).Choose(t);
}

void Utils::ChooseRandomItemsWithWeights(std::vector<const Cell*>& items, platform::Random& rnd,
                                         std::int32_t* out, std::size_t count) {
    if (count == 0) return;
    if (items.empty()) {
        throw std::out_of_range("ChooseRandomItemWithWeights: no items to choose from");
    }
    // The first call sorts the list; the list then stays as it is for the calls that follow,
    // so their running sums are the same each time and are worked out once.
    const double first = rnd.NextDouble();
    const bool walked = items.size() > kShortList || !SortedByWeight(items);
    if (walked) out[0] = SumSortAndWalk(items, first);
    if (items.size() > kShortList) {
        for (std::size_t k = 1; k < count; ++k)
            out[k] = ChooseRandomItemWithWeights(items, rnd);
        return;
    }
    const RunningSums sums(items);
    if (!walked) out[0] = sums.Choose(first);
    for (std::size_t k = 1; k < count; ++k)
        out[k] = sums.Choose(rnd.NextDouble());
}

}  // namespace DataModel
