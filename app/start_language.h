// The language the game speaks from its start: --lang, else the player's choice (the save's
// "Language", else the settings file's; "" for the system's), else the system's locale, else
// English.
#pragma once

#include <string>
#include <string_view>

#include "platform/resources.h"

namespace app {

// Points the catalogues at the resources' folders (i18n/<code>.po, override first) and speaks
// the language chosen from `commandLine` ("" for none), `choice` (PlayerSettings' language)
// and the system. Returns it.
std::string SpeakAtStart(std::string_view commandLine, std::string_view choice,
                         const platform::Resources& resources);

}  // namespace app
