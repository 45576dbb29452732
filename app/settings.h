// The settings file, settings.toml: TOML (read with toml++) holding plain keys at the top
// level. Unknown keys and values of the wrong type are errors naming the file, line and column,
// so a misspelt key is not silently ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/window_size.h"

namespace app {

struct Settings {
    std::optional<std::string> timeServiceHost;    // host[:port]
    std::optional<std::string> timeServiceScheme;  // "https" (default) or "http"
    std::optional<std::string> adsAppId;
    std::optional<std::string> adsBannerId;
    std::optional<std::string> adsRewardedId;
    std::optional<std::string> leaderboardId;
    std::optional<std::string> log;  // file path, "stderr" or "off"
    std::optional<WindowSize> window;
    std::optional<std::string> assetDir;
    // The panel after each hour of play with the session's time and net result.
    std::optional<bool> sessionReminder;
    // The defaults of the player's choices; a choice made in the settings panel (kept in the
    // save) wins over them.
    std::optional<std::int32_t> musicVolume;  // percent, 0 to 100
    std::optional<std::int32_t> soundVolume;
    std::optional<bool> quickSpin;
    std::optional<std::int32_t> sessionReminderMinutes;  // 0, 30 or 60
    std::optional<bool> reduceMotion;
    std::optional<bool> largerText;
    std::optional<std::string> language;  // "" (the system's), "en" or "de"
    // A bad value of a choice above stops nothing: the line says so, once, and its default
    // stays (the player can set it in the panel).
    std::vector<std::string> warnings;
};

struct SettingsResult {
    Settings settings;
    std::string error;  // empty when the text is good
    bool ok() const { return error.empty(); }
};

// A settings file is a few lines; anything larger (or endless, like /dev/zero) is refused.
inline constexpr std::size_t kMostSettingsBytes = 64 * 1024;

// `source` names the text in messages (the file's path).
SettingsResult ParseSettings(std::string_view text, std::string_view source);

// Reads and parses a file. A missing file is an error only when `required` (it was named on
// the command line); the default file in the data folder may be absent. Relative paths in it
// (log, asset_dir) are taken relative to the file's folder.
SettingsResult ReadSettingsFile(const std::string& path, bool required);

}  // namespace app
