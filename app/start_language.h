// The language the game speaks from its start: --lang, else the player's choice kept in the
// save under "Language" ("" for the system's), else the system's locale, else English.
#pragma once

#include <string>
#include <string_view>

#include "platform/preferences.h"
#include "platform/resources.h"

namespace app {

inline constexpr std::string_view kLanguageKey = "Language";

// Points the catalogues at the resources' folders (i18n/<code>.po, override first) and speaks
// the language chosen from `commandLine` ("" for none), the save and the system. Returns it.
std::string SpeakAtStart(std::string_view commandLine, const platform::Preferences& save,
                         const platform::Resources& resources);

}  // namespace app
