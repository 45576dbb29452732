// The player's choices of the settings panel, kept in the save. The settings file gives the
// defaults; a choice the player made wins over it. Read from the save once and kept in memory,
// then again only when a choice changes, so screens may ask every frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/preferences.h"

struct PlayerChoices {
    static constexpr std::int32_t kMostVolume = 100;

    std::int32_t musicVolume = kMostVolume;  // percent
    std::int32_t soundVolume = kMostVolume;  // percent, every sound but the music
    bool quickSpin = false;                  // the slot table's quick spin
    std::int32_t reminderMinutes = 60;       // the session reminder: 0 (off), 30 or 60
    bool reduceMotion = false;               // no coin shower, pulses or flicker
    bool largerText = false;
    std::string language;  // "" follows the system, else "en" or "de"

    friend bool operator==(const PlayerChoices&, const PlayerChoices&) = default;
};

class PlayerSettings {
public:
    // The save's keys, as other versions of the game read them.
    static constexpr std::string_view kMusicVolumeKey = "MusicVolume";
    static constexpr std::string_view kSoundVolumeKey = "SoundVolume";
    static constexpr std::string_view kQuickSpinKey = "QuickSpin";
    static constexpr std::string_view kReminderKey = "SessionReminderMinutes";
    static constexpr std::string_view kReduceMotionKey = "ReduceMotion";
    static constexpr std::string_view kLargerTextKey = "LargerText";
    static constexpr std::string_view kLanguageKey = "Language";
    // The reminder periods the panel offers, in minutes.
    static constexpr std::int32_t kReminderChoices[] = {0, 30, 60};
    // How much larger texts are drawn with larger text on, where their labels hold it.
    static constexpr float kLargerTextScale = 1.2f;

    explicit PlayerSettings(platform::Preferences& store) : store_(store) {}
    PlayerSettings(const PlayerSettings&) = delete;
    PlayerSettings& operator=(const PlayerSettings&) = delete;

    // The choices a save without them stands for (the settings file's, else the built-in).
    void SetDefaults(const PlayerChoices& defaults);
    const PlayerChoices& Defaults() const { return defaults_; }

    // The choices in force: the save's where it holds one, else the defaults.
    const PlayerChoices& Current() const;
    // Grows by one with every change, so a screen can tell it must follow without comparing.
    std::uint64_t Revision() const { return revision_; }

    // Each writes its key and takes effect at once; out-of-range values are brought in range
    // (a volume to 0..100, a reminder to the nearest offered period, a language to one known).
    void SetMusicVolume(std::int32_t percent);
    void SetSoundVolume(std::int32_t percent);
    void SetQuickSpin(bool on);
    void SetReminderMinutes(std::int32_t minutes);
    void SetReduceMotion(bool on);
    void SetLargerText(bool on);
    void SetLanguage(std::string_view code);

    // The choices read again from the save, for a save changed behind this object's back.
    void Reload();

    static std::int32_t ClampVolume(std::int32_t percent);
    static std::int32_t NearestReminder(std::int32_t minutes);
    // "" (the system's) or a language the game speaks; anything else is "".
    static std::string KnownLanguage(std::string_view code);

private:
    void Changed();

    platform::Preferences& store_;
    PlayerChoices defaults_;
    mutable PlayerChoices current_;
    mutable bool read_ = false;
    std::uint64_t revision_ = 1;
};
