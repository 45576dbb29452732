// The leaderboard of a game with no leaderboard account: the reported scores are kept in the
// preference store, one per board and player, and shown on a panel of its own, in order. A
// load delivers them without ranks: on a board only this device fills, the player would always
// be first. Sign-in, loads and reports answer on later frames; sign-in can be told to fail.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/leaderboard.h"
#include "platform/preferences.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/service_queue.h"

namespace local_services {

class StoredLeaderboard final : public platform::LeaderboardService {
public:
    static inline const std::string kKeyPrefix = "Leaderboard:";
    static constexpr int kRowsShown = 10;

    StoredLeaderboard(platform::ServiceQueue& queue, platform::Preferences& store,
                      std::string localUserId);

    // Where the board's panel is built.
    void Attach(platform::Scene& scene, platform::GameObject& overlay);

    float latencySeconds = 0.3f;
    bool failSignIn = false;

    void ReportScore(std::int64_t score, std::string_view board, const ReportDone& done) override;
    void Activate() override { active_ = true; }
    std::string LocalUserId() const override { return userId_; }
    bool IsAuthenticated() const override { return signedIn_; }
    void Authenticate(const SignedIn& done) override;
    void LoadScores(std::string_view board, const ScoresLoaded& done) override;
    void ShowLeaderboardUI() override;

    bool active() const { return active_; }
    bool PanelShown() const { return static_cast<bool>(panel_); }
    // Best first, numbered from 1 in that order; equal scores keep their keys' order. The panel
    // shows this order; LoadScores gives no ranks.
    std::vector<platform::LeaderboardScore> Scores(std::string_view board) const;
    // A score of another player, as a networked board would hold it.
    void StoreScore(std::string_view board, std::string_view userId, std::int64_t score);

private:
    void BuildPanel(const std::vector<platform::LeaderboardScore>& scores);

    platform::ServiceQueue& queue_;
    platform::Preferences& store_;
    std::string userId_;
    bool active_ = false;
    bool signedIn_ = false;
    platform::Scene* scene_ = nullptr;
    platform::Ref<platform::GameObject> overlay_;
    platform::Ref<platform::GameObject> panel_;
};

}  // namespace local_services
