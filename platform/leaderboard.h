// The score-report side of the leaderboard service. The local board records what was
// reported; the networked service plugs in behind the same interface.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

class Leaderboard {
public:
    using ReportDone = std::function<void(bool success)>;
    Leaderboard() = default;
    Leaderboard(const Leaderboard&) = delete;
    Leaderboard& operator=(const Leaderboard&) = delete;
    virtual ~Leaderboard() = default;
    virtual void ReportScore(std::int64_t score, std::string_view board,
                             const ReportDone& done) = 0;
};

class LocalLeaderboard final : public Leaderboard {
public:
    void ReportScore(std::int64_t score, std::string_view board, const ReportDone& done) override;

    struct Board {
        std::int64_t lastScore = 0;
        std::int64_t reports = 0;
    };
    // Kept per board rather than per report, so millions of simulated spins stay small.
    const std::map<std::string, Board, std::less<>>& Boards() const { return boards_; }

private:
    std::map<std::string, Board, std::less<>> boards_;
};

}  // namespace platform
