/*
 * Builds the settings panel and the gear that opens it, and carries each choice from a control to
 * the player's settings and back to the screen. A button or a slider's track calls a method of
 * SettingsPanel, which writes the choice through PlayerSettings or User and then redraws the
 * controls from what is stored. The settings' revision number ties the parts together: the panel
 * compares it each frame to catch changes made elsewhere, and SettingsEffects compares it to apply
 * text scale, reminder period and language. GearPlacement separately moves the gear as the player
 * goes between menu and tables.
 */
#include "shell/settings_panel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "i18n/texts.h"
#include "platform/log.h"
#include "platform/screen_rect.h"
#include "profile/user.h"
#include "shell/audio_manager.h"
#include "shell/main_menu_manager.h"
#include "table/session_clock.h"
#include "table/ui_parts.h"

namespace {

// Where the gear stands, from the window's top-right corner: beside the menu's HISTORY, or in
// the corner of a table's top bar.
constexpr platform::Vec2 kMenuGearAt{-300, -85}, kMenuGearSize{100, 100};
constexpr platform::Vec2 kTableGearAt{-65, -55}, kTableGearSize{90, 90};
// A phone grows the gear to a finger's size: a little further in, so that all of it stays in.
constexpr platform::Vec2 kPhoneTableGearAt{-70, -62};

// The languages the panel offers, in its order: the system's, then each by its code.
constexpr std::array<std::string_view, 3> kLanguages{"", "en", "de"};

// The one settings object of the current user, fetched anew at each use; everything below reads
// and writes through it.
PlayerSettings& Settings() {
    return User::GetInstance().Settings();
}

// Any code but the two listed, the empty one included, reads as SYSTEM, so a language added to
// kLanguages needs its line here too.
std::string LanguageName(std::string_view code) {
    if (code == "en") return i18n::Tr("ENGLISH");
    if (code == "de") return i18n::Tr("DEUTSCH");
    return i18n::Tr("SYSTEM");
}

// Any other number of minutes reads as OFF, so a new entry among the reminder choices needs its
// own line here.
std::string ReminderName(std::int32_t minutes) {
    if (minutes == 30) return i18n::Tr("30 MIN");
    if (minutes == 60) return i18n::Tr("60 MIN");
    return i18n::Tr("OFF");
}

// The index after `at` by `by` in a list of `count`, round the ends.
int Around(int at, int by, int count) {
    // The remainder of a negative number is negative in C++, so count is added and the remainder
    // taken again: from 0 by -1 in a list of 3, -1 becomes 2, the last entry; from 2 by 1, 3
    // becomes 0. The count must be above zero.
    return ((at + by) % count + count) % count;
}

}  // namespace

void SettingsPanel::OnEnable() {
    Refresh();
}

void SettingsPanel::Update() {
    // Refresh records the revision it drew, so the controls are redrawn once per change and not
    // every frame.
    if (Settings().Revision() != shown_) Refresh();
}

void SettingsPanel::Open() {
    // Activating the object runs OnEnable, which fills the controls before the player uses them.
    gameObject().SetActive(true);
    platform::Log("settings: panel opened");
}

void SettingsPanel::Close() {
    gameObject().SetActive(false);
}

void SettingsPanel::StepVolume(Volume which, std::int32_t steps) {
    const PlayerChoices& now = Settings().Current();
    // Copied before the write. Going up rounds down to the grid first and going down rounds up
    // first, so 45 steps to 50 or to 40, and 40 steps to 50 or to 30. Nothing is clamped here: the
    // setter receives the value as computed.
    const std::int32_t was = which == Volume::Music ? now.musicVolume : now.soundVolume;
    // From a value between the steps, the first step lands on the step's grid.
    const std::int32_t grid = steps > 0
                                  ? (was / kVolumeStep + steps) * kVolumeStep
                                  : ((was + kVolumeStep - 1) / kVolumeStep + steps) * kVolumeStep;
    if (which == Volume::Music) {
        Settings().SetMusicVolume(grid);
    } else {
        Settings().SetSoundVolume(grid);
    }
    VolumeChanged();
}

void SettingsPanel::SetVolume(Volume which, float fraction) {
    // The clamp lets a drag run past either end of the track and still give the lowest or the
    // highest volume.
    const auto percent = static_cast<std::int32_t>(
        std::lround(std::clamp(fraction, 0.0f, 1.0f) * PlayerChoices::kMostVolume));
    const PlayerChoices& now = Settings().Current();
    // A drag reports many positions that round to the same percent; those stop here, before the
    // write, the unmuting and the redraw.
    if ((which == Volume::Music ? now.musicVolume : now.soundVolume) == percent) return;
    if (which == Volume::Music) {
        Settings().SetMusicVolume(percent);
    } else {
        Settings().SetSoundVolume(percent);
    }
    VolumeChanged();
}

// Called after the new volume is stored, since Refresh draws from the stored settings.
void SettingsPanel::VolumeChanged() {
    // A volume chosen is meant to be heard: the speaker's mute ends with it.
    if (audio && !audio->currentMode) audio->SetAudio(true);
    Refresh();
}

// Quick spin is written through User and not through PlayerSettings, though Refresh reads it back
// with the other choices.
void SettingsPanel::ToggleQuickSpin() {
    User& user = User::GetInstance();
    user.SetQuickSpin(!user.QuickSpin());
    Refresh();
}

void SettingsPanel::ToggleReduceMotion() {
    Settings().SetReduceMotion(!Settings().Current().reduceMotion);
    Refresh();
}

void SettingsPanel::ToggleLargerText() {
    // Only the choice is stored here; SettingsEffects changes the canvas's text scale when it sees
    // the new revision.
    Settings().SetLargerText(!Settings().Current().largerText);
    Refresh();
}

void SettingsPanel::StepReminder(int by) {
    const std::int32_t now = Settings().Current().reminderMinutes;
    constexpr int kCount = static_cast<int>(std::size(PlayerSettings::kReminderChoices));
    // If the stored number of minutes is not among the choices, the index stays 0 and the step
    // counts from the first of them.
    int at = 0;
    for (int i = 0; i < kCount; ++i) {
        if (PlayerSettings::kReminderChoices[static_cast<std::size_t>(i)] == now) at = i;
    }
    Settings().SetReminderMinutes(
        PlayerSettings::kReminderChoices[static_cast<std::size_t>(Around(at, by, kCount))]);
    Refresh();
}

void SettingsPanel::StepLanguage(int by) {
    const std::string& now = Settings().Current().language;
    constexpr int kCount = static_cast<int>(kLanguages.size());
    // A stored code that is not in the list counts as the first entry, the system's language. From
    // "de", the last, a step forward wraps round to that entry as well.
    int at = 0;
    for (int i = 0; i < kCount; ++i) {
        if (kLanguages[static_cast<std::size_t>(i)] == now) at = i;
    }
    // This stores the code alone; the switch of the game's texts happens in SettingsEffects.
    Settings().SetLanguage(kLanguages[static_cast<std::size_t>(Around(at, by, kCount))]);
    Refresh();
}

// Draws every control from the stored choices, never from what was pressed, so the panel shows
// what the setters kept. It only reads the settings; a write here would move the revision again.
void SettingsPanel::Refresh() {
    const PlayerChoices& now = Settings().Current();
    shown_ = Settings().Revision();
    ShowSlider(music, now.musicVolume);
    ShowSlider(sound, now.soundVolume);
    ShowSwitch(quickSpin, now.quickSpin);
    ShowSwitch(reduceMotion, now.reduceMotion);
    ShowSwitch(largerText, now.largerText);
    // The minutes, and the language code below, are captured by value, so the label's function
    // does not depend on `now` once this method has returned.
    if (reminder) reminder->Say([minutes = now.reminderMinutes] { return ReminderName(minutes); });
    if (language) language->Say([code = now.language] { return LanguageName(code); });
}

void SettingsPanel::ShowSlider(Slider& slider, std::int32_t percent) {
    // Positions count from the middle of the track, so the fill must shift left as it shrinks to
    // keep its left end in place. With a width of 180 at half volume, reach is 90: the fill's
    // centre goes to -45, covering -90 to 0, and the knob stands at 0, on the fill's right end.
    const float part = static_cast<float>(percent) / static_cast<float>(PlayerChoices::kMostVolume);
    const float reach = slider.width * part;
    if (slider.value) slider.value->Say([percent] { return i18n::Count(percent) + "%"; });
    if (slider.fill) {
        slider.fill->size.x = reach;
        slider.fill->localPosition.x = (reach - slider.width) / 2;
    }
    if (slider.knob) slider.knob->localPosition.x = reach - slider.width / 2;
}

// The word and the picture change together from the same flag; either may be absent.
void SettingsPanel::ShowSwitch(Switch& control, bool on) {
    if (control.word) control.word->Say([on] { return on ? i18n::Tr("ON") : i18n::Tr("OFF"); });
    if (control.face) control.face->sprite = on ? switchOn : switchOff;
}

void VolumeTrack::OnPointerDown(const platform::PointerEvent& event) {
    SetAt(event.position);
}

void VolumeTrack::OnPointerDrag(const platform::PointerEvent& event) {
    SetAt(event.position);
}

void VolumeTrack::SetAt(platform::Vec2 pixels) {
    if (!panel) return;
    // The track's bar is its first child; the object itself is taller, for a finger.
    const platform::GameObject* bar =
        gameObject().childCount() > 0 ? gameObject().GetChild(0) : &gameObject();
    // Measured in screen pixels at each event, like the pointer's position, so the result holds at
    // any window size or scale.
    const platform::ScreenRect rect = platform::ScreenRectOf(*bar);
    // A bar without width would make the division below meaningless.
    if (rect.size.x <= 0) return;
    // The distance from the bar's left end over its width: with the centre at 500 and a width of
    // 200, a press at 450 gives (450 - 400) / 200 = 0.25. Presses beyond the bar give less than 0
    // or more than 1, which SetVolume clamps.
    panel->SetVolume(which, (pixels.x - (rect.center.x - rect.size.x / 2)) / rect.size.x);
}

void GearPlacement::Update() {
    // A game ID of -1 means that no table is open; without a menu to ask, the gear is placed as in
    // the menu.
    const bool table = menu && menu->currentGameID != -1;
    const bool phone = scene().layoutClass() == platform::LayoutClass::Phone;
    // Nothing is touched until the table or phone state changes. placed_ lets the first call
    // through even when both states equal their initial false.
    if (placed_ && table == onTable_ && phone == onPhone_) return;
    placed_ = true;
    onTable_ = table;
    onPhone_ = phone;
    // The phone layout matters on a table only; in the menu the gear has one place for both.
    const platform::Vec2 at = !table ? kMenuGearAt : phone ? kPhoneTableGearAt : kTableGearAt;
    gameObject().localPosition = {at.x, at.y, 0};
    gameObject().size = table ? kTableGearSize : kMenuGearSize;
    // On a table the gear stands in the top bar, where there is no room for a caption.
    if (caption) caption->SetActive(!table);
}

void SettingsEffects::Update() {
    PlayerSettings& settings = Settings();
    // Most frames end here, with the current revision already applied.
    if (settings.Revision() == applied_) return;
    // Must be read before applied_ is overwritten: 0 there means that nothing has been applied
    // yet.
    const bool first = applied_ == 0;
    applied_ = settings.Revision();
    const PlayerChoices& now = settings.Current();
    scene().canvas().textScale = now.largerText ? PlayerSettings::kLargerTextScale : 1.0f;
    // Minutes to seconds: 30 gives 1800, and 0, the reminder turned off, gives 0.
    const double period = 60.0 * now.reminderMinutes;
    // Rearmed only for a different period, so that changing a volume or the text size leaves the
    // running clock alone.
    if (clock && clock->Period() != period) clock->Rearm(period);
    // The language the game began with (the player's, applied as the scene was built) stays
    // until the player chooses another.
    if (!first && now.language != language_) {
        // An empty code stands for the system's language, which is looked up at the moment of the
        // change.
        i18n::SetLanguage(now.language.empty() ? i18n::SystemLanguage() : now.language);
        platform::Log("settings: speaking ", i18n::Language());
    }
    // Recorded on the first run too, so that later changes are compared with the language the game
    // began with.
    language_ = now.language;
}

namespace shell {
namespace {

using platform::GameObject;
using platform::Scene;
using platform::Vec2;
using table_ui::Label;
using table_ui::Picture;

constexpr Vec2 kPanelSize{1600, 940};
// With the label's left at -350 and the control's right at 350, each column is 700 wide: the left
// one covers -720 to -20 and the right one 20 to 720, inside the panel's half width of 800.
constexpr float kColumn = 370;                   // each column's centre from the middle
constexpr float kRows[] = {230, 80, -70, -220};  // the rows' heights
constexpr float kLabelLeft = -350;               // from a column's centre
constexpr float kWideControl = 420, kNarrowControl = 200;
constexpr float kControlRight = 350;
constexpr int kLabelFont = 34, kValueFont = 30, kHintFont = 26;

// Lays out the panel's rows and connects their controls to it. It lives only while BuildSettings
// runs, so no listener may keep a reference to it.
struct Builder {
    Scene& scene;
    GameObject& card;
    AudioManager& audio;
    SettingsPanel& panel;
    platform::Ref<SettingsPanel> ref;

    // A button that clicks, then does `action` with the panel (if it is still there).
    platform::Button& Press(GameObject& parent, std::string name, std::string_view sprite, Vec2 at,
                            Vec2 size, std::function<void(SettingsPanel&)> action) {
        platform::Button& button =
            table_ui::PictureButton(scene, parent, std::move(name), sprite, at, size);
        // Local copies for the listener to capture: capturing the builder's members would tie it
        // to the builder, which is gone by the time of a press.
        platform::Ref<AudioManager> clicker(&audio);
        platform::Ref<SettingsPanel> owner = ref;
        button.AddListener([clicker, owner, action = std::move(action)] {
            if (clicker) clicker->PlayClickSound();
            if (owner) action(*owner);
        });
        return button;
    }

    // The row's label at the column's left, as wide as its control leaves; a second line under
    // it (a slider's value) when asked.
    platform::Text* Row(const std::string& name, float column, float y, std::string_view words,
                        float control, bool valueLine = false) {
        // The column's 700 units less the control and a gap of 20: 260 beside a wide control, 480
        // beside a narrow one. Labels are placed by their centre, hence the half width in x.
        const float width = kControlRight - kLabelLeft - control - 20;
        const float x = column + kLabelLeft + width / 2;
        platform::Text& label =
            Label(scene, card, name + "Label", i18n::Live(words), {x, valueLine ? y + 22 : y},
                  {width, 50}, kLabelFont, table_ui::kWhite, true, platform::Text::Align::Left);
        label.shrinkToFit = true;
        if (!valueLine) return nullptr;
        platform::Text& value =
            Label(scene, card, name + "Value", "", {x, y - 26}, {width, 40}, kValueFont,
                  table_ui::kCaption, false, platform::Text::Align::Left);
        platform::OnPhone(value.gameObject(), {.fontSize = table_ui::kPhoneCaption});
        return &value;
    }

    // Lines up the right edges of all controls in a column: a 420 wide control is centred 140
    // right of the column's centre, a 200 wide one 250.
    static float ControlCentre(float column, float control) {
        return column + kControlRight - control / 2;
    }

    void Slider(const std::string& name, float column, float y, std::string_view words,
                SettingsPanel::Volume which, SettingsPanel::Slider& slider) {
        slider.value = Row(name, column, y, words, kWideControl, true);
        const float centre = ControlCentre(column, kWideControl);
        // The two buttons leave 420 - 200 = 220 between them, exactly the press area of kTrack +
        // 40; the drawn bar is 180, with 20 to spare at each end.
        constexpr float kStep = 100, kTrack = 180;
        Press(card, name + "Down", "Images/UI/button_bet_down",
              {centre - kWideControl / 2 + kStep / 2, y}, {kStep, kStep},
              [which](SettingsPanel& p) { p.StepVolume(which, -1); });
        Press(card, name + "Up", "Images/UI/button_bet_up",
              {centre + kWideControl / 2 - kStep / 2, y}, {kStep, kStep},
              [which](SettingsPanel& p) { p.StepVolume(which, 1); });
        // The track takes presses over the row's height; its bar, fill and knob are drawn in it.
        platform::Button& track =
            Press(card, name + "Track", "", {centre, y}, {kTrack + 40, 110}, [](SettingsPanel&) {});
        // The press area is larger than the drawn bar, so its own image is made fully transparent.
        track.gameObject().GetComponent<platform::Image>()->color = {0, 0, 0, 0};
        // The button's own action is empty and brings only the click; the volume comes from this
        // component, which knows where the pointer is.
        auto& follow = track.gameObject().AddComponent<VolumeTrack>();
        follow.panel = ref;
        follow.which = which;
        // The bar must be created before the fill and the knob, because VolumeTrack measures the
        // track by its first child.
        Picture(scene, track.gameObject(), "Bar", "", {0, 0}, {kTrack, 22},
                {0.12f, 0.1f, 0.2f, 1.0f});
        slider.fill =
            &Picture(scene, track.gameObject(), "Fill", "", {0, 0}, {kTrack, 22}, table_ui::kGold)
                 .gameObject();
        slider.knob =
            &Picture(scene, track.gameObject(), "Knob", "", {0, 0}, {26, 62}, table_ui::kWhite)
                 .gameObject();
        // Must equal the bar's width, or the knob would not stand where the press landed.
        slider.width = kTrack;
    }

    void Toggle(const std::string& name, float column, float y, std::string_view words,
                SettingsPanel::Switch& control, void (SettingsPanel::*toggle)()) {
        Row(name, column, y, words, kNarrowControl);
        platform::Button& button =
            Press(card, name + "Switch", "Images/UI/button_choice",
                  {ControlCentre(column, kNarrowControl), y}, {kNarrowControl, 90},
                  [toggle](SettingsPanel& p) { (p.*toggle)(); });
        // The button's own image, whose sprite ShowSwitch swaps between on and off.
        control.face = button.gameObject().GetComponent<platform::Image>();
        control.word = &Label(scene, button.gameObject(), name + "State", "", {0, 2},
                              {kNarrowControl - 30, 60}, kLabelFont);
    }

    platform::Text& Selector(const std::string& name, float column, float y, std::string_view words,
                             void (SettingsPanel::*step)(int)) {
        Row(name, column, y, words, kWideControl);
        const float centre = ControlCentre(column, kWideControl);
        constexpr Vec2 kArrow{72, 96};
        Press(card, name + "Previous", "Images/UI/arrow_left",
              {centre - kWideControl / 2 + kArrow.x / 2, y}, kArrow,
              [step](SettingsPanel& p) { (p.*step)(-1); });
        Press(card, name + "Next", "Images/UI/arrow_right",
              {centre + kWideControl / 2 - kArrow.x / 2, y}, kArrow,
              [step](SettingsPanel& p) { (p.*step)(1); });
        // The box takes what the arrows leave: 420 - 144 - 16 = 260, which is a gap of 8 on each
        // side.
        GameObject& box = Picture(scene, card, name + "Box", "Images/UI/label_box", {centre, y},
                                  {kWideControl - 2 * kArrow.x - 16, 80})
                              .gameObject();
        platform::Text& value = Label(scene, box, name + "Value", "", {0, 0}, {box.size.x - 30, 56},
                                      kLabelFont, table_ui::kGold);
        value.shrinkToFit = true;
        return value;
    }
};

}  // namespace

// Everything in the panel hangs under the shade's object, so Open and Close show or hide it all by
// that one object. The gear hangs under `bar` instead and stays usable while the panel is
// inactive.
GameObject& BuildSettings(Scene& scene, GameObject& root, GameObject& bar, AudioManager& audio,
                          MainMenuManager& menu) {
    // A press beside the panel closes it, and never reaches the screen beneath.
    platform::Image& shade = table_ui::Shade(scene, root, std::string(kSettingsPanelName));
    GameObject& panelObject = shade.gameObject();
    auto& panel = panelObject.AddComponent<SettingsPanel>();
    platform::Ref<SettingsPanel> ref(&panel);
    panel.audio = &audio;
    panel.switchOn = scene.resources().LoadSprite("Images/UI/button_choice_on");
    panel.switchOff = scene.resources().LoadSprite("Images/UI/button_choice");
    platform::Ref<AudioManager> clicker(&audio);
    panelObject.AddComponent<platform::Button>().AddListener([ref, clicker] {
        if (clicker) clicker->PlayClickSound();
        if (ref) ref->Close();
    });

    GameObject& card =
        Picture(scene, panelObject, "Panel", "Images/UI/panel", {0, 0}, kPanelSize).gameObject();
    card.AddComponent<platform::Button>();  // a press on the panel itself keeps it open
    Label(scene, card, "Title", i18n::Live("SETTINGS"), {0, 390}, {1000, 80}, 56, table_ui::kGold);
    Builder build{scene, card, audio, panel, ref};
    build.Press(card, "SettingsClose", "Images/UI/button_close",
                {kPanelSize.x / 2 - 70, kPanelSize.y / 2 - 70}, {90, 90},
                [](SettingsPanel& p) { p.Close(); });

    const float left = -kColumn, right = kColumn;
    build.Slider("MusicVolume", left, kRows[0], i18n::Mark("MUSIC"), SettingsPanel::Volume::Music,
                 panel.music);
    build.Slider("SoundVolume", left, kRows[1], i18n::Mark("SOUND"), SettingsPanel::Volume::Sound,
                 panel.sound);
    panel.reminder = &build.Selector("Reminder", left, kRows[2], i18n::Mark("REMINDER"),
                                     &SettingsPanel::StepReminder);
    panel.language = &build.Selector("Language", left, kRows[3], i18n::Mark("LANGUAGE"),
                                     &SettingsPanel::StepLanguage);
    build.Toggle("QuickSpin", right, kRows[0], i18n::Mark("QUICK SPIN"), panel.quickSpin,
                 &SettingsPanel::ToggleQuickSpin);
    build.Toggle("ReduceMotion", right, kRows[1], i18n::Mark("REDUCE MOTION"), panel.reduceMotion,
                 &SettingsPanel::ToggleReduceMotion);
    build.Toggle("LargerText", right, kRows[2], i18n::Mark("LARGER TEXT"), panel.largerText,
                 &SettingsPanel::ToggleLargerText);
    GameObject& hint = Label(scene, card, "Hint", i18n::Live("Tap outside the panel to close it"),
                             {0, -370}, {1400, 40}, kHintFont, table_ui::kCaption, false)
                           .gameObject();
    platform::OnPhone(hint, {.fontSize = table_ui::kPhoneCaption});
    // The values were built empty; the Refresh that runs when the panel is opened fills them in.
    panelObject.SetActive(false);

    // The gear, top right: in the menu beside its HISTORY, on a table in the top bar's corner.
    platform::Button& gear =
        build.Press(bar, std::string(kSettingsButtonName), "Images/UI/button_settings", kMenuGearAt,
                    kMenuGearSize, [](SettingsPanel& p) { p.Open(); });
    gear.gameObject().anchor = platform::Anchor::At(platform::window::kTopRight);
    GameObject& caption = Label(scene, gear.gameObject(), "Caption", i18n::Live("SETTINGS"),
                                {0, -72}, {160, 36}, kHintFont, table_ui::kCaption)
                              .gameObject();
    platform::OnPhone(caption, {.fontSize = table_ui::kPhoneCaption});
    // The gear is built in its menu place; this component moves it on its first update if a table
    // is open.
    auto& placement = gear.gameObject().AddComponent<GearPlacement>();
    placement.menu = &menu;
    placement.caption = &caption;
    return panelObject;
}

}  // namespace shell
