/*
 * Keeps a table's top bar in step with the player's profile and decides when play is refused for
 * lack of credits or because the save takes no writes. Amounts are read from User at each refresh;
 * the bar itself remembers only the last write state and whether the main buttons are dimmed.
 * Changes of bet or budget end in UpdateButtons, which weighs everything afresh. The builders at
 * the end create the parts and fill the bar's Refs. BuildTopBar comes first, since the other two
 * need the TopBar it returns.
 */
#include "table/top_bar.h"

#include <utility>

#include "i18n/texts.h"
#include "platform/log.h"
#include "profile/user.h"
#include "table/ammount_frame_update.h"
#include "table/level_display.h"
#include "table/table_parts.h"
#include "table/table_texts.h"
#include "table/ui_parts.h"

namespace {

constexpr platform::Color kBright{1, 1, 1, 1};

// Dims a main button: its picture by the button's own tint, a caption on it (AUTO) with it.
void Dim(platform::Button& button, bool dimmed) {
    // Only the look changes: interactable is left alone, so a dimmed button can still be pressed.
    // Captions are sought among direct children only and keep their hue, losing just opacity.
    button.normalColor = dimmed ? button.disabledColor : kBright;
    const platform::GameObject& object = button.gameObject();
    for (int i = 0; i < object.childCount(); ++i) {
        if (auto* caption = object.GetChild(i)->GetComponent<platform::Text>())
            caption->color.a = dimmed ? button.disabledColor.a : 1.0f;
    }
}

}  // namespace

void TopBar::OnEnable() {
    User& user = User::GetInstance();
    ShowCounter(budget.get(), user.Budget());
    ShowCounter(currentBet.get(), user.CurrentBet());
    saveFailed_ = user.SaveFailed();
    UpdateLevelInfo();
    UpdateButtons();
}

void TopBar::Update() {
    // Only the write state is read every frame: it is a field, the bet read logs a line.
    if (User::GetInstance().SaveFailed() != saveFailed_) UpdateButtons();
}

void TopBar::UpdateInterfaceData() {
    User& user = User::GetInstance();
    RollFromShown(budget.get(), user.Budget());
    RollFromShown(currentBet.get(), user.CurrentBet());
    UpdateLevelInfo();
    UpdateButtons();
}

// The bet is not rolled here, as credits from outside a round leave it as it was.
void TopBar::UpdateTopBar() {
    RollFromShown(budget.get(), User::GetInstance().Budget());
    UpdateLevelInfo();
    UpdateButtons();
}

// The leading :: reaches the free function; without it the name would mean this member, which
// takes no arguments.
void TopBar::UpdateLevelInfo() {
    ::UpdateLevelInfo(currentLevel.get(), levelBar.get(), scene().resources());
}

const TableRound* TopBar::Round() const {
    // A cast across to an unrelated base, which needs the run-time check. It gives null for an
    // empty table or one that is no TableRound, and callers then act as if no round runs and the
    // bet is free.
    return dynamic_cast<const TableRound*>(table.get());
}

bool TopBar::Broke() {
    // Relies on BetLevels starting with its lowest bet.
    return User::GetInstance().Budget() < User::BetLevels.front();
}

void TopBar::UpdateButtons() {
    User& user = User::GetInstance();
    const TableRound* round = Round();
    const bool idle = round == nullptr || !round->RoundRunning();
    saveFailed_ = user.SaveFailed();
    // The underscore only avoids the keyword; this is a local, not a field. With a lowest bet of
    // 10 and a bet of 50, a budget of 30 is short but not broke, and a budget of 5 is both. While
    // a round runs neither holds, so the stake already taken does not dim the buttons.
    const bool short_ = idle && user.Budget() < user.CurrentBet();
    const bool broke = short_ && Broke();
    refused_ = idle && (short_ || saveFailed_);
    for (const auto& button : mainButtons) {
        if (button) Dim(*button, refused_);
    }
    if (hint) {
        // A lower bet helps only while one is within the budget.
        hint->Say(i18n::Live(broke ? kBrokeHint : kShortHint));
        // A save that takes no writes dims the buttons without this hint, which speaks only of
        // credits.
        hint->gameObject().SetActive(short_);
    }
    if (getCredits) getCredits->gameObject().SetActive(broke);
    // GET CREDITS stands in the same place as the bet buttons, so exactly one of the two is shown.
    if (betButtons) betButtons->SetActive(!broke);
}

void TopBar::IncreaseBet() {
    const TableRound* round = Round();
    // A locked bet ignores the press before the profile is touched.
    if (round != nullptr && round->BetLocked()) return;
    User::GetInstance().IncreaseBet();
    UpdateInterfaceData();
}

void TopBar::DecreaseBet() {
    const TableRound* round = Round();
    if (round != nullptr && round->BetLocked()) return;
    User::GetInstance().DecreaseBet();
    UpdateInterfaceData();
}

void TopBar::SetBetButtons(bool interactable) {
    for (const auto& button : {betUp, betDown}) {
        if (button) button->interactable = interactable;
    }
}

void TopBar::ShowLevelUp(std::int32_t levelReward) {
    if (levelReached) {
        // The level is captured now, so a later change of language rewords the popup but keeps the
        // level it announced.
        levelReached->Say(
            [level = User::GetInstance().Level()] { return table_texts::LevelReached(level); });
    }
    if (reward) reward->Say([levelReward] { return i18n::Count(levelReward); });
    if (level_up_popup) table_ui::ShowPopup(*level_up_popup);
}

void TopBar::ClosePopUp() {
    if (level_up_popup) table_ui::HidePopup(*level_up_popup);
}

void TopBar::GetCredits() {
    // Calling an empty std::function would throw, so a table without a store logs the press
    // instead.
    if (!openStore) {
        platform::Log("table: GET CREDITS has no store to open");
        return;
    }
    openStore();
}

namespace table_ui {

TopBar& BuildTopBar(platform::Scene& scene, platform::GameObject& screen,
                    platform::Component& table) {
    const TopBarParts parts = BuildTopBarParts(scene, screen);
    auto& top = parts.bar->AddComponent<TopBar>();
    top.table = &table;
    top.budget = parts.budget;
    top.currentBet = parts.bet;
    top.totalWon = parts.won;
    top.currentLevel = parts.level;
    top.levelBar = parts.levelBar;
    return top;
}

void BuildBetButtons(platform::Scene& scene, platform::GameObject& row, TopBar& bar,
                     std::string hintName, BetButtonsPlace place) {
    platform::Ref<TopBar> owner(&bar);
    platform::GameObject& group = Node(scene, row, "BetButtons", {place.x, 0});
    // The caption's 140 units reach 70 to each side, just where a 120-wide button centred at 130
    // begins. The whole group is 380 wide, the width of GET CREDITS, so a new spacing affects both
    // fits.
    bar.betDown = &PictureButton(scene, group, "BetDownButton", "Images/UI/button_bet_down",
                                 {-place.spacing, 0}, {120, 120}, [owner] {
                                     if (owner) owner->DecreaseBet();
                                 });
    // Between the buttons, where a longer word is drawn smaller to keep clear of them.
    Label(scene, group, "BetButtonsCaption", i18n::Live("button", "BET"), {0, 0}, {140, 60}, 36,
          kCaption)
        .shrinkToFit = true;
    bar.betUp = &PictureButton(scene, group, "BetUpButton", "Images/UI/button_bet_up",
                               {place.spacing, 0}, {120, 120}, [owner] {
                                   if (owner) owner->IncreaseBet();
                               });
    bar.betButtons = &group;

    platform::Button& credits =
        PictureButton(scene, row, "GetCreditsButton", "Images/UI/button_wide_green", {place.x, 0},
                      {380, 120}, [owner] {
                          if (owner) owner->GetCredits();
                      });
    Label(scene, credits.gameObject(), "Label", i18n::Live("GET CREDITS"), {0, 2}, {340, 60}, 42);
    credits.gameObject().SetActive(false);
    bar.getCredits = &credits;

    platform::Text& hint = Label(scene, row, std::move(hintName), i18n::Live(TopBar::kShortHint),
                                 {place.x, place.hintY}, {600, 40}, 28, kWarning);
    hint.shrinkToFit = true;
    platform::OnPhone(hint.gameObject(),
                      {.size = platform::Vec2{760, 40}, .fontSize = kPhoneCaption});
    hint.gameObject().SetActive(false);
    bar.hint = &hint;
    // Replaces the hidden defaults above with the state that fits the current budget and bet.
    bar.UpdateButtons();
}

void BuildLevelUpPopup(platform::Scene& scene, platform::GameObject& screen, TopBar& bar) {
    platform::Ref<TopBar> owner(&bar);
    // The third argument picks the overload that takes a callback, so this is not a call to
    // itself.
    const LevelUpPopup popup = BuildLevelUpPopup(scene, screen, [owner] {
        if (owner) owner->ClosePopUp();
    });
    bar.level_up_popup = popup.popup;
    bar.levelReached = popup.level;
    bar.reward = popup.reward;
}

}  // namespace table_ui
