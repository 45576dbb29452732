// Scene pieces every game table builds the same way: the top bar with its rolling counters and
// level display, the level-up popup, a sound player and a pulse.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/audio.h"
#include "platform/math.h"
#include "platform/ref.h"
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
                           const std::string& name, std::string caption, platform::Vec2 position,
                           platform::Vec2 size);

// What a table's controller keeps of its top bar.
struct TopBar {
    platform::GameObject* bar = nullptr;
    platform::Text* budget = nullptr;
    platform::Text* bet = nullptr;
    platform::Text* won = nullptr;
    platform::Text* level = nullptr;
    platform::Image* levelBar = nullptr;
};
// The bar across the top of a table: BUDGET, BET and WON counters, the level and its bar;
// under it, the line shown while the save takes no writes (SaveWarning).
TopBar BuildTopBar(platform::Scene& scene, platform::GameObject& screen);

// The BET - and + buttons at the left of a table's bottom row `row`, and under them the hint
// `hintName`, "Not enough credits - lower the bet", inactive: the table shows it while its main
// button is refused for want of credits. Returns the hint.
platform::GameObject& BuildBetButtons(platform::Scene& scene, platform::GameObject& row,
                                      std::function<void()> decrease,
                                      std::function<void()> increase, std::string hintName);
// The same, wired to `table`'s DecreaseBet and IncreaseBet.
template <class Table>
platform::GameObject& BuildBetButtons(platform::Scene& scene, platform::GameObject& row,
                                      platform::Ref<Table> table, std::string hintName) {
    return BuildBetButtons(
        scene, row,
        [table] {
            if (table) table->DecreaseBet();
        },
        [table] {
            if (table) table->IncreaseBet();
        },
        std::move(hintName));
}

// The top bar on `screen`, its counters and level display handed to `table`'s fields.
template <class Table>
void BuildTopBarFor(platform::Scene& scene, platform::GameObject& screen, Table& table) {
    const TopBar top = BuildTopBar(scene, screen);
    table.budget = top.budget;
    table.currentBet = top.bet;
    table.totalWon = top.won;
    table.currentLevel = top.level;
    table.levelBar = top.levelBar;
}

struct LevelUpPopup {
    platform::GameObject* popup = nullptr;
    platform::Text* reward = nullptr;
};
// The inactive "LEVEL UP!" popup; its close button calls `onClose`. Its second child is the
// window that grows into place each time the popup shows (see ShowPopup / HidePopup); it
// carries the level-up sound, played as it shows.
LevelUpPopup BuildLevelUpPopup(platform::Scene& scene, platform::GameObject& screen,
                               std::function<void()> onClose);
// The same popup, closed by `table`'s ClosePopUp and handed to its fields.
template <class Table>
void BuildLevelUpPopupFor(platform::Scene& scene, platform::GameObject& screen, Table& table) {
    platform::Ref<Table> owner(&table);
    const LevelUpPopup popup = BuildLevelUpPopup(scene, screen, [owner] {
        if (owner) owner->ClosePopUp();
    });
    table.level_up_popup = popup.popup;
    table.reward = popup.reward;
}
// Shows a popup built as above, with its sound; its window grows from small again.
void ShowPopup(platform::GameObject& popup);
void HidePopup(platform::GameObject& popup);

}  // namespace table_ui
