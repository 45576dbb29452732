/*
 * Builds the configuration in layers, each writing only the fields it has a value for, so the last
 * writer wins. LoadConfig drives it: it starts from DefaultConfig, settles and checks the data
 * folder, reads the settings file and hands everything to ResolveConfig. A path that is too long
 * or a settings file that fails to read ends the lookup early, with an empty Config and the error
 * text.
 */
#include "app/config.h"

#include "app/path_check.h"
#include "app/save_file.h"
#include "profile/constants.h"

namespace app {

std::string TimeServiceUrl(const Config& config) {
    return config.timeServiceScheme + "://" + config.timeServiceHost;
}

Config DefaultConfig(bool headless) {
    Config config;
    // Headless frames are drawn at the design size, so screenshots show the layout 1:1.
    config.window = headless ? WindowSize{1920, 1080} : WindowSize{1280, 720};
    config.leaderboardId = Constants::LEADERBOARDID;
    return config;
}

Config ResolveConfig(Config config, const Settings& settings, const Options& options) {
    // An unset value leaves the earlier layer's in place, while one that is set counts even when
    // it is 0, false or empty. The order of the calls is therefore the precedence.
    const auto take = [](auto& field, const auto& value) {
        if (value) field = *value;
    };
    take(config.timeServiceHost, settings.timeServiceHost);
    take(config.timeServiceScheme, settings.timeServiceScheme);
    take(config.adsAppId, settings.adsAppId);
    take(config.adsBannerId, settings.adsBannerId);
    take(config.adsRewardedId, settings.adsRewardedId);
    take(config.leaderboardId, settings.leaderboardId);
    take(config.log, settings.log);
    take(config.window, settings.window);
    take(config.assetDir, settings.assetDir);
    PlayerChoices& choices = config.playerDefaults;
    take(choices.musicVolume, settings.musicVolume);
    take(choices.soundVolume, settings.soundVolume);
    take(choices.quickSpin, settings.quickSpin);
    take(choices.reminderMinutes, settings.sessionReminderMinutes);
    // Has to follow the minutes above: 30 minutes with the reminder set to false ends as 0. An
    // unset reminder does not equal false and leaves the minutes alone.
    if (settings.sessionReminder == false) choices.reminderMinutes = 0;
    take(choices.reduceMotion, settings.reduceMotion);
    take(choices.largerText, settings.largerText);
    take(choices.language, settings.language);
    config.warnings = settings.warnings;

    take(config.dataDir, options.dataDir);
    // Scheme and host are replaced together, so the option's host is never paired with the
    // settings file's scheme.
    if (options.timeService) {
        config.timeServiceScheme = options.timeService->scheme;
        config.timeServiceHost = options.timeService->host;
    }
    take(config.log, options.log);
    take(config.window, options.window);
    take(config.assetDir, options.assetDir);
    return config;
}

ConfigResult LoadConfig(const Options& options, const std::string& defaultDataDir) {
    Config base = DefaultConfig(options.headless);
    base.dataDir = defaultDataDir;
    // Needed ahead of the merge, since the default settings file is looked for in this folder.
    const std::string dataDir = options.dataDir.value_or(defaultDataDir);
    if (const std::string tooLong = PathTooLong(dataDir); !tooLong.empty())
        return {{}, "casino: the data folder " + ShownPath(dataDir) + ": " + tooLong};
    // It must leave room for the longest name the game gives a file in it.
    if (!PathTooLong(dataDir + "/" + std::string(kLongestSaveName)).empty()) {
        return {{},
                "casino: the data folder " + ShownPath(dataDir) +
                    " leaves no room for the save's files: their paths would be longer than "
                    "the system allows"};
    }
    const bool named = options.settingsFile.has_value();
    const std::string path = named ? *options.settingsFile : dataDir + "/settings.toml";
    const SettingsResult settings = ReadSettingsFile(path, named);
    if (!settings.ok()) return {{}, settings.error};
    return {ResolveConfig(base, settings.settings, options), {}};
}

}  // namespace app
