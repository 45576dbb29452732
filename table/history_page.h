// The HISTORY page every screen opens over itself: this session's rounds, stakes, wins, net
// result and time played across the top, then the last 50 rounds of every game, newest
// first, eight to a page so that each line stays readable on a phone; each outcome begins
// with the round's number.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/layout.h"
#include "platform/math.h"
#include "platform/preferences.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/ui.h"

inline constexpr std::string_view kHistoryPageName = "HistoryPage";
inline constexpr std::string_view kHistoryButtonName = "HistoryButton";

class HistoryPage : public platform::Component {
public:
    static constexpr int kShownRounds = 50;
    static constexpr int kRowsPerPage = 8;
    enum Column { kTime, kGame, kStake, kWin, kBudget, kOutcome, kColumns };

    void OnEnable() override;  // shown: the newest rounds, first page
    void Update() override;    // closes once the screen it was opened over is hidden

    // Reads the rounds and the session again and draws the current page.
    void Refresh();
    void NextPage();
    void PreviousPage();
    void Close();
    int PageCount() const;
    int CurrentPage() const { return page_; }

    // How the page names a game of the history ("slot" -> "SLOT", "gamble" -> "DOUBLE").
    static std::string GameTitle(std::string_view game);
    // The outcome cut to what the column holds.
    static std::string Shortened(std::string_view outcome, std::size_t most);

    // scene data
    std::array<platform::Ref<platform::Text>, 5> summary;  // rounds, staked, won, net, time
    std::vector<std::array<platform::Ref<platform::Text>, kColumns>> rows;
    platform::Ref<platform::Text> pageLabel;
    platform::Ref<platform::Text> emptyLabel;
    platform::Ref<platform::Button> previousButton;
    platform::Ref<platform::Button> nextButton;
    // The screen the page belongs to when it is built elsewhere (over the menu's banner).
    platform::Ref<platform::GameObject> shownWith;

private:
    void ShowPage();

    std::vector<platform::RoundRecord> newestFirst_;
    int page_ = 0;
};

namespace table_ui {

// The HISTORY button under `parent` at `position` (counted from a point of the window when
// `anchor` is given), and the inactive page over `screen` that it opens; returns the page.
HistoryPage& BuildHistory(platform::Scene& scene, platform::GameObject& screen,
                          platform::GameObject& parent, platform::Vec2 position,
                          std::optional<platform::Anchor> anchor = {});
// A table's HISTORY button in the window's bottom-right corner, left of the shell's help and
// sound buttons and their captions, under `parent`; its page over `screen`.
HistoryPage& BuildTableHistory(platform::Scene& scene, platform::GameObject& screen,
                               platform::GameObject& parent);

}  // namespace table_ui
