// Scene pieces every game table builds the same way: the top bar with its rolling counters and
// level display, the level-up popup, a sound player and a pulse.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace table_ui {

void AddShrink(platform::GameObject& object, platform::Vec3 minScale, platform::Vec3 maxScale,
               float speed, bool repeatOFF);

// A child node holding an audio player with `clip` (none when empty).
platform::AudioPlayer& Sound(platform::Scene& scene, platform::GameObject& parent, std::string name,
                             std::string_view clip);

// The menu's click on every click of `button`, played by `player` (a table's click player).
void AddClick(platform::Button& button, platform::AudioPlayer& player);
// The same for each of the buttons called `names` under `screen` (names not found are skipped).
void AddClicks(platform::GameObject& screen, platform::AudioPlayer& player,
               std::initializer_list<std::string_view> names);

// A boxed counter: a caption over a number that rolls to its new value.
platform::Text& CounterBox(platform::Scene& scene, platform::GameObject& bar,
                           const std::string& name, platform::Words caption,
                           platform::Vec2 position, platform::Vec2 size);

// The bar across the top of a table: BUDGET, BET and WON counters, the level and its bar;
// under it, the banner shown while the save takes no writes (SaveWarning).
struct TopBarParts {
    platform::GameObject* bar = nullptr;
    platform::Text* budget = nullptr;
    platform::Text* bet = nullptr;
    platform::Text* won = nullptr;
    platform::Text* level = nullptr;
    platform::Image* levelBar = nullptr;
};
TopBarParts BuildTopBarParts(platform::Scene& scene, platform::GameObject& screen);

struct LevelUpPopup {
    platform::GameObject* popup = nullptr;
    platform::Text* level = nullptr;  // the level reached
    platform::Text* reward = nullptr;
};
// The inactive "LEVEL UP!" popup; its close button calls `onClose`. Its second child is the
// window that grows into place each time the popup shows (see ShowPopup / HidePopup); it
// carries the level-up sound, played as it shows.
LevelUpPopup BuildLevelUpPopup(platform::Scene& scene, platform::GameObject& screen,
                               std::function<void()> onClose);
// Shows a popup built as above, with its sound; its window grows from small again.
void ShowPopup(platform::GameObject& popup);
void HidePopup(platform::GameObject& popup);

}  // namespace table_ui
