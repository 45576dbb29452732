// The settings panel, opened by the gear over every screen: music and sound volume, quick spin,
// the session reminder, reduce motion, larger text and the language. Each control writes the
// player's choice to the save at once (PlayerSettings); SettingsEffects makes the screen follow.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/ui.h"

class AudioManager;
class MainMenuManager;
class SessionClock;

inline constexpr std::string_view kSettingsPanelName = "SettingsPanel";
inline constexpr std::string_view kSettingsButtonName = "SettingsButton";

class SettingsPanel : public platform::Component {
public:
    enum class Volume { Music, Sound };
    static constexpr std::int32_t kVolumeStep = 10;  // percent per tap of - or +

    void OnEnable() override;  // shown: the choices as they stand
    // Every frame while shown: follows a choice changed elsewhere (the slot table's QUICK).
    void Update() override;

    void Open();
    void Close();
    void StepVolume(Volume which, std::int32_t steps);
    // From a press on the track, 0 at its left end to 1 at its right.
    void SetVolume(Volume which, float fraction);
    void ToggleQuickSpin();
    void ToggleReduceMotion();
    void ToggleLargerText();
    // To the next (1) or previous (-1) choice, round the list.
    void StepReminder(int by);
    void StepLanguage(int by);
    void Refresh();

    struct Slider {
        platform::Ref<platform::Text> value;
        platform::Ref<platform::GameObject> fill;  // grows from the track's left end
        platform::Ref<platform::GameObject> knob;
        float width = 0;  // the track's, in design units
    };
    struct Switch {
        platform::Ref<platform::Text> word;  // ON or OFF
        platform::Ref<platform::Image> face;
    };

    // scene data
    Slider music;
    Slider sound;
    Switch quickSpin;
    Switch reduceMotion;
    Switch largerText;
    platform::Ref<platform::Text> reminder;
    platform::Ref<platform::Text> language;
    platform::Ref<AudioManager> audio;
    platform::Sprite switchOn;
    platform::Sprite switchOff;

private:
    void ShowSlider(Slider& slider, std::int32_t percent);
    void ShowSwitch(Switch& control, bool on);
    void VolumeChanged();

    std::uint64_t shown_ = 0;  // the settings revision on screen
};

// A slider's track: a press sets the volume where it lands, and a drag moves it along.
class VolumeTrack : public platform::Component {
public:
    void OnPointerDown(const platform::PointerEvent& event) override;
    void OnPointerDrag(const platform::PointerEvent& event) override;

    // scene data
    platform::Ref<SettingsPanel> panel;
    SettingsPanel::Volume which = SettingsPanel::Volume::Music;

private:
    void SetAt(platform::Vec2 pixels);
};

// Places the gear where the screen shown has room for it: beside the menu's HISTORY with its
// caption, or in the corner of a table's top bar.
class GearPlacement : public platform::Component {
public:
    void Update() override;

    // scene data
    platform::Ref<MainMenuManager> menu;
    platform::Ref<platform::GameObject> caption;

private:
    bool placed_ = false;
    bool onTable_ = false;
    bool onPhone_ = false;
};

// Puts the player's choices into force whenever they change (and once at the start): the text
// scale and the session reminder's period; the volumes the audio manager reads itself.
class SettingsEffects : public platform::Component {
public:
    void Update() override;

    // scene data
    platform::Ref<SessionClock> clock;

private:
    std::uint64_t applied_ = 0;
    std::string language_;
};

namespace shell {

// The gear, under `bar` at the window's top right (placed for the screen `menu` shows), and the
// inactive panel over `root` that it opens; `audio` clicks and follows the volumes. Returns the
// panel.
platform::GameObject& BuildSettings(platform::Scene& scene, platform::GameObject& root,
                                    platform::GameObject& bar, AudioManager& audio,
                                    MainMenuManager& menu);

}  // namespace shell
