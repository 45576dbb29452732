// The values the program runs with: built-in defaults, overridden by the settings file,
// overridden by the command line.
#pragma once

#include <string>
#include <vector>

#include "app/options.h"
#include "app/settings.h"
#include "app/time_service.h"
#include "app/window_size.h"
#include "profile/player_settings.h"

namespace app {

struct Config {
    std::string dataDir;
    std::string assetDir;  // empty: the folder built in at compile time
    std::string log;       // empty: stderr when headless, else the log file in the state folder
    WindowSize window;
    std::string timeServiceHost = kDefaultTimeServiceHost;  // host[:port]
    std::string timeServiceScheme = "https";                // "http" only for a test server
    std::string adsAppId;
    std::string adsBannerId;
    std::string adsRewardedId;
    std::string leaderboardId;
    // The player's choices where the save holds none (session_reminder = false: no reminder).
    PlayerChoices playerDefaults;
    // What the settings file held that could not be taken, each to be logged once.
    std::vector<std::string> warnings;
};

// scheme://host[:port] of the world-time service.
std::string TimeServiceUrl(const Config& config);

// Defaults that do not depend on the environment; `dataDir` is left to the caller.
Config DefaultConfig(bool headless);

// Applies the settings, then the options, over `base`.
Config ResolveConfig(Config base, const Settings& settings, const Options& options);

struct ConfigResult {
    Config config;
    std::string error;
    bool ok() const { return error.empty(); }
};

// The whole lookup: data folder (option or `defaultDataDir`), then the settings file
// (--settings, else settings.toml in the data folder when present), then the merge.
ConfigResult LoadConfig(const Options& options, const std::string& defaultDataDir);

}  // namespace app
