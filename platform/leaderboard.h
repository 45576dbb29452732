// The leaderboard service: the score report the profile makes after each experience gain, and
// the rest the shell uses (sign-in, loading a board, the service's own board screen). A
// networked service answers asynchronously; its callbacks must reach the frame-loop thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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

// One entry of a loaded board.
struct LeaderboardScore {
    static constexpr std::int32_t kNoRank = 0;
    std::string userId;
    std::int32_t rank = kNoRank;  // 1 for the best; kNoRank where the board ranks no one
    std::int64_t value = 0;
};

class LeaderboardService : public Leaderboard {
public:
    using SignedIn = std::function<void(bool success)>;
    using ScoresLoaded = std::function<void(const std::vector<LeaderboardScore>& scores)>;

    // Makes this the service the game talks to.
    virtual void Activate() = 0;
    virtual std::string LocalUserId() const = 0;
    virtual bool IsAuthenticated() const = 0;
    // Always answers, later, with whether the player is signed in now.
    virtual void Authenticate(const SignedIn& done) = 0;
    // Always answers, later; an empty list when the board cannot be loaded.
    virtual void LoadScores(std::string_view board, const ScoresLoaded& done) = 0;
    virtual void ShowLeaderboardUI() = 0;
};

// Counts reports in memory and nothing more: for the simulator and the rule tests.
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
