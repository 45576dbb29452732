/*
 * Lays the choices in the save over a set of defaults and corrects volumes, reminder and language
 * on the way. Current fills a cached copy on its first call after a Reload and hands out that copy
 * until the next one. A setter stores its corrected value first and then calls Changed, which
 * drops the copy, raises the revision and reads the save again.
 */
#include "profile/player_settings.h"

#include <algorithm>
#include <cstdlib>

#include "i18n/texts.h"
#include "platform/log.h"

void PlayerSettings::SetDefaults(const PlayerChoices& defaults) {
    defaults_ = defaults;
    defaults_.musicVolume = ClampVolume(defaults.musicVolume);
    defaults_.soundVolume = ClampVolume(defaults.soundVolume);
    defaults_.reminderMinutes = NearestReminder(defaults.reminderMinutes);
    // Current returns the default language without checking it again, so it has to be a known one
    // from here on.
    defaults_.language = KnownLanguage(defaults.language);
    // A copy read under the old defaults would be wrong for a key the save lacks.
    Reload();
}

const PlayerChoices& PlayerSettings::Current() const {
    if (read_) return current_;
    // HasKey is asked first so that a stored 0 counts as a choice: a player's "off" wins over a
    // default of on.
    const auto flag = [this](std::string_view key, bool fallback) {
        return store_.HasKey(key) ? store_.GetInt(key) != 0 : fallback;
    };
    const auto number = [this](std::string_view key, std::int32_t fallback) {
        return store_.HasKey(key) ? store_.GetInt(key) : fallback;
    };
    // The correction stays in memory: a stored 150 is used as 100, but the save keeps 150 until
    // the setter writes.
    current_.musicVolume = ClampVolume(number(kMusicVolumeKey, defaults_.musicVolume));
    current_.soundVolume = ClampVolume(number(kSoundVolumeKey, defaults_.soundVolume));
    current_.quickSpin = flag(kQuickSpinKey, defaults_.quickSpin);
    current_.reminderMinutes = NearestReminder(number(kReminderKey, defaults_.reminderMinutes));
    current_.reduceMotion = flag(kReduceMotionKey, defaults_.reduceMotion);
    current_.largerText = flag(kLargerTextKey, defaults_.largerText);
    current_.language = store_.HasKey(kLanguageKey) ? KnownLanguage(store_.GetString(kLanguageKey))
                                                    : defaults_.language;
    read_ = true;
    return current_;
}

void PlayerSettings::Reload() {
    read_ = false;
    ++revision_;
}

void PlayerSettings::Changed() {
    Reload();
    const PlayerChoices& now = Current();
    platform::Log("settings: music ", now.musicVolume, ", sound ", now.soundVolume, ", quick spin ",
                  now.quickSpin ? "on" : "off", ", reminder ", now.reminderMinutes,
                  " min, reduce motion ", now.reduceMotion ? "on" : "off", ", larger text ",
                  now.largerText ? "on" : "off", ", language ",
                  now.language.empty() ? "system" : now.language);
}

void PlayerSettings::SetMusicVolume(std::int32_t percent) {
    store_.SetInt(kMusicVolumeKey, ClampVolume(percent));
    Changed();
}

void PlayerSettings::SetSoundVolume(std::int32_t percent) {
    store_.SetInt(kSoundVolumeKey, ClampVolume(percent));
    Changed();
}

void PlayerSettings::SetQuickSpin(bool on) {
    store_.SetInt(kQuickSpinKey, on ? 1 : 0);
    Changed();
}

void PlayerSettings::SetReminderMinutes(std::int32_t minutes) {
    store_.SetInt(kReminderKey, NearestReminder(minutes));
    Changed();
}

void PlayerSettings::SetReduceMotion(bool on) {
    store_.SetInt(kReduceMotionKey, on ? 1 : 0);
    Changed();
}

void PlayerSettings::SetLargerText(bool on) {
    store_.SetInt(kLargerTextKey, on ? 1 : 0);
    Changed();
}

void PlayerSettings::SetLanguage(std::string_view code) {
    store_.SetString(kLanguageKey, KnownLanguage(code));
    Changed();
}

std::int32_t PlayerSettings::ClampVolume(std::int32_t percent) {
    return std::clamp(percent, 0, PlayerChoices::kMostVolume);
}

std::int32_t PlayerSettings::NearestReminder(std::int32_t minutes) {
    // On a tie the earlier, shorter period stays, because only a strictly smaller distance
    // replaces it: 45 gives 30, 46 gives 60, and 15 gives 0 (off). The distances are taken in 64
    // bits since 60 minus the lowest 32-bit value would overflow.
    std::int32_t nearest = kReminderChoices[0];
    for (const std::int32_t choice : kReminderChoices) {
        if (std::llabs(static_cast<long long>(choice) - minutes) <
            std::llabs(static_cast<long long>(nearest) - minutes))
            nearest = choice;
    }
    return nearest;
}

std::string PlayerSettings::KnownLanguage(std::string_view code) {
    return i18n::Speaks(code) ? std::string(code) : std::string();
}
