// The vocabulary of a double-up that starts from an amount. Nothing in the game calls it: the
// red/black overlay takes its stake through its Bet field.
#pragma once

#include <cstdint>

class IDouble {
public:
    virtual ~IDouble() = default;
    virtual void Double(std::int32_t amount) = 0;
};

class RedBlackDouble : public IDouble {
public:
    void Double(std::int32_t amount) override { InitialBet = amount; }

    std::int32_t InitialBet = 0;
};
