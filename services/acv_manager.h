// The leaderboard button: makes the leaderboard service the active one at start, and opens
// the service's own board, signing the player in first when needed.
#pragma once

#include "platform/leaderboard.h"
#include "platform/scene.h"

class ACVManager : public platform::Component {
public:
    platform::LeaderboardService* service = nullptr;  // scene data

    // Before the first frame.
    void Start() override;
    // Opens the board; after a sign-in attempt, also when it failed.
    void ShowLeaderboard();
};
