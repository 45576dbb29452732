// Builds the lotto table screen: the picking grid, the six pick slots, the playground where
// the drawn balls come to rest with their prize labels, the top bar with the level display,
// the prizes while the player picks, the play, bet, NEW GAME, REPLAY and SKIP buttons, the
// draw's progress and outcome, the big-win overlay and the level-up popup.
#pragma once

#include <string_view>

#include "platform/scene.h"

inline constexpr std::string_view kLottoTableName = "LottoTable";
inline constexpr std::string_view kLottoBallPrefab = "LottoBall";
inline constexpr std::string_view kOddsLabelPrefab = "OddsLabel";
inline constexpr std::string_view kPlayButtonName = "PlayButton";
inline constexpr std::string_view kNewGameButtonName = "NewGameButton";
inline constexpr std::string_view kReplayButtonName = "ReplayButton";
inline constexpr std::string_view kSkipButtonName = "LottoSkipButton";

// Builds the screen under `parent` and returns its root, inactive: showing it starts a game.
// Registers the prefabs "LottoBall" and "OddsLabel".
platform::GameObject& BuildLottoTable(platform::Scene& scene, platform::GameObject& parent);
