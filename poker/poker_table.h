// Builds the poker table screen: top bar with the level display, five card slots with their
// turn and win highlight, the hand's name and the pays, the bet and deal buttons, the level-up
// popup and the confirm panel; and the red/black overlay the table copies after a win.
#pragma once

#include <string_view>

#include "platform/scene.h"

// Object names other parts of the program look up.
inline constexpr std::string_view kPokerTableName = "PokerTable";
inline constexpr std::string_view kPokerGameManagerName = "PokerGameManager";
inline constexpr std::string_view kDealButtonName = "DealButton";
inline constexpr std::string_view kRedBlackPrefab = "RedBlack";

// Builds the whole screen under `parent` and returns its root (active; the caller decides).
// Registers the prefabs "RedBlack" and "RedBlackCardZone".
platform::GameObject& BuildPokerTable(platform::Scene& scene, platform::GameObject& parent);
