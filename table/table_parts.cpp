/*
 * Builds the pieces that tables share out of the small makers in ui_parts: counters, the top bar,
 * the level-up popup, sound players and the pulse. The builders return pointers or references to
 * the parts that change later, and the caller fills in amounts and levels through them. The popup
 * is built hidden with its window already small; ShowPopup switches it on and plays its sound, and
 * HidePopup makes the window small again for the next showing. That hand-over rests on child
 * order: the shade first, the window second.
 */
#include "table/table_parts.h"

#include <utility>

#include "i18n/texts.h"
#include "table/ammount_frame_update.h"
#include "table/save_warning.h"
#include "table/shrink.h"
#include "table/table_texts.h"
#include "table/ui_parts.h"

namespace table_ui {

namespace {
constexpr int kCounterFrames = 30;  // half a second at 60 frames per second
constexpr platform::Vec3 kPopupSmall{0.1f, 0.1f, 0.1f};
// Scale per second: from 0.1 to 1 the window takes 0.9 / 1.5 = 0.6 seconds.
constexpr float kPopupGrowth = 1.5f;
// Taken off a box's whole width, 30 on each side: a box of 300 leaves 240 for its number.
constexpr float kBoxMargin = 60;

// A phone shows a counter's caption larger and its number a little smaller, one over the
// other in a box as tall as the bar allows.
constexpr float kPhoneBoxHeight = 102;
// Both texts must already be children of the same box, which is found through the caption alone.
// The box keeps its width.
void PhoneCounter(platform::Text& caption, platform::Text& value) {
    platform::GameObject& box = *caption.gameObject().parent();
    platform::OnPhone(box, {.size = platform::Vec2{box.size.x, kPhoneBoxHeight}});
    platform::OnPhone(caption.gameObject(),
                      {.position = platform::Vec2{0, 26}, .fontSize = kPhoneCaption});
    platform::OnPhone(value.gameObject(), {.position = platform::Vec2{0, -21}, .fontSize = 38});
}
}  // namespace

void AddShrink(platform::GameObject& object, platform::Vec3 minScale, platform::Vec3 maxScale,
               float speed, bool repeatOFF) {
    auto& pulse = object.AddComponent<Shrink>();
    pulse.minScale = minScale;
    pulse.maxScale = maxScale;
    pulse.speed = speed;
    pulse.repeatOFF = repeatOFF;
}

platform::AudioPlayer& Sound(platform::Scene& scene, platform::GameObject& parent, std::string name,
                             std::string_view clip) {
    platform::GameObject& node = Node(scene, parent, std::move(name), {});
    auto& player = node.AddComponent<platform::AudioPlayer>();
    if (!clip.empty()) player.clip = scene.resources().LoadClip(clip);
    return player;
}

void AddClick(platform::Button& button, platform::AudioPlayer& player) {
    // The listener stays with the button, so it holds a Ref and tests it at each click; once the
    // Ref is empty, a click plays nothing.
    platform::Ref<platform::AudioPlayer> clicker(&player);
    button.AddListener([clicker] {
        if (clicker) clicker->Play();
    });
}

void AddClicks(platform::GameObject& screen, platform::AudioPlayer& player,
               std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        platform::GameObject* object = screen.FindChild(name);
        // An object that has the name but carries no Button is skipped as well.
        if (auto* button = object != nullptr ? object->GetComponent<platform::Button>() : nullptr)
            AddClick(*button, player);
    }
}

platform::Text& CounterBox(platform::Scene& scene, platform::GameObject& bar,
                           const std::string& name, platform::Words caption,
                           platform::Vec2 position, platform::Vec2 size) {
    // One prefix names all three objects: "Budget" gives BudgetBox, BudgetCaption and BudgetValue.
    platform::GameObject& box =
        Picture(scene, bar, name + "Box", "Images/UI/label_box", position, size).gameObject();
    platform::Text& title = Label(scene, box, name + "Caption", std::move(caption), {0, 24},
                                  {size.x, 30}, 22, kCaption);
    // A margin inside the box's rim; a long number (ten digits) is drawn smaller to fit it.
    platform::Text& value =
        Label(scene, box, name + "Value", "0", {0, -12}, {size.x - kBoxMargin, 50}, 40, kGold);
    value.shrinkToFit = true;
    value.gameObject().AddComponent<AmmountFrameUpdate>().animationTotalFrames = kCounterFrames;
    PhoneCounter(title, value);
    return value;
}

TopBarParts BuildTopBarParts(platform::Scene& scene, platform::GameObject& screen) {
    TopBarParts top;
    // Across the window's top edge, however wide; its counters keep to the middle 1920 units.
    platform::GameObject& bar =
        Picture(scene, screen, "TopBar", "Images/UI/top_bar", {0, -55}, {0, 110}).gameObject();
    // The picture's width of 0 relies on this anchor to span the window; its y of -55 is half the
    // height of 110, which puts the bar's upper rim on the window's edge.
    bar.anchor = platform::Anchor::Across(1);
    top.bar = &bar;
    // Left to right with a gap of 30 or more between neighbours, clear of the home button on
    // the left; the right end (from 830) is left to a button in the window's top-right corner.
    top.budget = &CounterBox(scene, bar, "Budget", i18n::Live("BUDGET"), {-550, 0}, {300, 90});
    // Positions are centres: BUDGET covers -700 to -400 and BET -370 to -70, a gap of 30. Widening
    // one box means moving its neighbours.
    top.bet = &CounterBox(scene, bar, "Bet", i18n::Live("BET"), {-220, 0}, {300, 90});
    top.won = &CounterBox(scene, bar, "Won", i18n::Live("WON"), {110, 0}, {300, 90});

    platform::GameObject& levelBox =
        Picture(scene, bar, "LevelBox", "Images/UI/label_box", {380, 0}, {170, 90}).gameObject();
    platform::Text& levelCaption = Label(scene, levelBox, "LevelCaption", i18n::Live("LEVEL"),
                                         {0, 24}, {170, 30}, 22, kCaption);
    top.level = &Label(scene, levelBox, "LevelNumber", "1", {0, -12}, {170 - kBoxMargin, 50}, 40);
    top.level->shrinkToFit = true;
    PhoneCounter(levelCaption, *top.level);
    platform::OnPhone(Label(scene, bar, "ExperienceCaption", i18n::Live("EXPERIENCE"), {670, 26},
                            {320, 30}, 20, kCaption)
                          .gameObject(),
                      {.position = platform::Vec2{670, 28}, .fontSize = kPhoneCaption});
    // Made without a sprite; the top bar later hands this image to the level display together with
    // the scene's resources.
    top.levelBar = &Picture(scene, bar, "ExperienceBar", "", {670, -14}, {320, 40});
    platform::OnPhone(top.levelBar->gameObject(),
                      {.position = platform::Vec2{670, -22}, .size = platform::Vec2{320, 36}});
    BuildSaveWarning(scene, screen);
    return top;
}

LevelUpPopup BuildLevelUpPopup(platform::Scene& scene, platform::GameObject& screen,
                               std::function<void()> onClose) {
    LevelUpPopup result;
    platform::GameObject& popup = Node(scene, screen, "LevelUpPopup", {0, 0}, {1920, 1080});
    // Must stay the first child: HidePopup takes child 1 for the window, so a node added between
    // the two would be shrunk in its place.
    Shade(scene, popup);
    // The second child grows into place each time the popup shows.
    platform::GameObject& window =
        Picture(scene, popup, "Window", "Images/UI/popup", {0, 0}, {800, 500}).gameObject();
    window.localScale = kPopupSmall;
    // repeatOFF is true so that growth ends at full size; otherwise the window would keep bouncing
    // between the two bounds.
    AddShrink(window, kPopupSmall, {1, 1, 1}, kPopupGrowth, true);
    // The title sits above the divider drawn into the popup picture.
    Label(scene, window, "Title", i18n::Live("LEVEL UP!"), {0, 188}, {700, 80}, 56, kGold);
    // The level 2 only fills the label until the caller sets the real one through result.level;
    // the reward's "0" is filled in the same way.
    result.level = &Label(
        scene, window, "Level", [] { return table_texts::LevelReached(2); }, {0, 118}, {700, 50},
        40, kWhite);
    Label(scene, window, "RewardCaption", i18n::Live("REWARD"), {0, 52}, {400, 50}, 32, kCaption);
    result.reward = &Label(scene, window, "Reward", "0", {0, -28}, {500, 90}, 80, kGold);
    platform::OnPhone(Label(scene, window, "RewardNote", i18n::Live("ADDED TO YOUR BUDGET"),
                            {0, -120}, {600, 40}, 28, kCaption)
                          .gameObject(),
                      {.fontSize = kPhoneCaption});
    PictureButton(scene, window, "PopupCloseButton", "Images/UI/button_close", {355, 205}, {90, 90},
                  std::move(onClose));
    // Comes after the window so as not to take its place as second child, and ShowPopup finds it
    // by exactly this name.
    Sound(scene, popup, "LevelUpSound", "Sounds/level_up");
    popup.SetActive(false);
    result.popup = &popup;
    return result;
}

// Does not shrink the window itself: it counts on the builder or the last HidePopup having left it
// small. A popup without the sound's node shows silently.
void ShowPopup(platform::GameObject& popup) {
    popup.SetActive(true);
    if (platform::GameObject* sound = popup.FindChild("LevelUpSound")) {
        if (auto* player = sound->GetComponent<platform::AudioPlayer>()) player->Play();
    }
}

void HidePopup(platform::GameObject& popup) {
    popup.SetActive(false);
    if (popup.childCount() < 2) return;
    platform::GameObject* window = popup.GetChild(1);
    window->localScale = kPopupSmall;
    // The speed is set again along with the scale, so the next showing starts like the first,
    // whatever speed the pulse holds by now and even if the popup closed while still growing.
    if (auto* pulse = window->GetComponent<Shrink>()) pulse->speed = kPopupGrowth;
}

}  // namespace table_ui
