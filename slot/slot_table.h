// Builds the slot table screen: reels, top bar with the level display, bottom row of
// buttons, line highlights, level-up popup, card double-up and paytable page.
#pragma once

#include <string_view>

#include "platform/scene.h"

// Object names other parts of the program look up.
inline constexpr std::string_view kSlotTableName = "SlotTable";
inline constexpr std::string_view kGameManagerName = "GameManager";
inline constexpr std::string_view kSpinButtonName = "SpinButton";
inline constexpr std::string_view kPaytablePageName = "PaytablePage";
inline constexpr std::string_view kPaytableZoneName = "InfoPanelSlotZone";

// Builds the whole screen under `parent` and returns its root (active; the caller decides).
// Registers the prefabs "PaytableRow" and "PaytablePage".
platform::GameObject& BuildSlotTable(platform::Scene& scene, platform::GameObject& parent);
