// The top bar every table shows, and what goes with it: the BUDGET, BET and WON counters, the
// level with its experience bar, the level-up popup, the BET buttons, the hint shown while the
// table's main button is refused, and GET CREDITS while the budget is below the lowest bet.
// Each table's controller keeps one and hands its top-bar operations to it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "i18n/texts.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "table/top_bar_owner.h"

// What the top bar asks of the table it sits on.
class TableRound {
public:
    TableRound() = default;
    TableRound(const TableRound&) = delete;
    TableRound& operator=(const TableRound&) = delete;
    // A round runs: the main button stops it or waits, it is not refused for credits.
    virtual bool RoundRunning() const = 0;
    // The bet may not move now (a drawn round keeps the stake it was priced on).
    virtual bool BetLocked() const { return false; }

protected:
    ~TableRound() = default;
};

class TopBar : public platform::Component, public TopBarOwner {
public:
    static constexpr std::string_view kShortHint =
        i18n::Mark("Not enough credits \u2014 lower the bet");
    // Below the lowest bet: the store and the free video help.
    static constexpr std::string_view kBrokeHint =
        i18n::Mark("Not enough credits \u2014 tap GET CREDITS");

    // The table opens: every counter shows the profile's value at once, not a roll from the
    // number it showed when the table was last left.
    void OnEnable() override;
    // Follows the save: the main buttons dim while it takes no writes.
    void Update() override;

    // Roll the budget and bet to the profile's values, then the level display and the buttons.
    void UpdateInterfaceData();
    // Roll the budget (credits that came from outside a round), then level display and buttons.
    void UpdateTopBar() override;
    void UpdateLevelInfo();
    // The main buttons' look, the hint and GET CREDITS, for the budget and bet as they are now.
    void UpdateButtons();
    void IncreaseBet();
    void DecreaseBet();
    void SetBetButtons(bool interactable);
    // The popup announces the level reached and its reward, which has been paid.
    void ShowLevelUp(std::int32_t levelReward);
    void ClosePopUp();
    // GET CREDITS: opens the store, where there is one.
    void GetCredits();

    // The main button is dimmed: no round runs, and the budget cannot cover the bet or the
    // save takes no writes. Only its look: a press is weighed as things are then.
    bool Refused() const { return refused_; }
    // The budget is below the lowest bet: no bet can be played.
    static bool Broke();

    // scene data
    platform::Ref<platform::Text> budget;
    platform::Ref<platform::Text> currentBet;
    platform::Ref<platform::Text> totalWon;
    platform::Ref<platform::Text> currentLevel;
    platform::Ref<platform::Image> levelBar;
    platform::Ref<platform::GameObject> level_up_popup;
    platform::Ref<platform::Text> levelReached;
    platform::Ref<platform::Text> reward;
    platform::Ref<platform::GameObject> betButtons;  // BET -, its caption and BET +
    platform::Ref<platform::Button> betDown;
    platform::Ref<platform::Button> betUp;
    platform::Ref<platform::Text> hint;
    platform::Ref<platform::Button> getCredits;
    std::vector<platform::Ref<platform::Button>> mainButtons;  // dimmed together
    platform::Ref<platform::Component> table;                  // a TableRound
    std::function<void()> openStore;                           // set where the store is built

private:
    const TableRound* Round() const;

    bool saveFailed_ = false;
    bool refused_ = false;
};

namespace table_ui {

// The bar across the top of `screen` (BUDGET, BET and WON counters, the level and its bar) with
// its TopBar, which asks `table` (a TableRound) whether a round runs; under it, the banner
// shown while the save takes no writes.
TopBar& BuildTopBar(platform::Scene& scene, platform::GameObject& screen,
                    platform::Component& table);

// Where the BET buttons stand in their row: the centre of the group and the hint's height.
struct BetButtonsPlace {
    float x = -470;
    float hintY = -97;
    float spacing = 130;  // from the caption to each button
};
// The BET - and + buttons in the bottom row `row`, the hint `hintName` (hidden) and, in the
// buttons' place while the budget is below the lowest bet, GET CREDITS.
void BuildBetButtons(platform::Scene& scene, platform::GameObject& row, TopBar& bar,
                     std::string hintName, BetButtonsPlace place = {});

// The hidden "LEVEL UP!" popup over `screen`, closed by the bar's ClosePopUp. Its second child
// is the window that grows into place each time it shows; it plays the level-up sound.
void BuildLevelUpPopup(platform::Scene& scene, platform::GameObject& screen, TopBar& bar);

}  // namespace table_ui
