/*
 * Shows the latest rounds as pages of rows, with the session's totals above them. When the page is
 * enabled it goes back to its first page and refreshes: the rounds are fetched from the user's
 * store, put newest first, and the slice for the current page is written into a fixed grid of
 * labels. Paging moves through that fetched list without reading the store again. The builders
 * create the page inactive, hand it its labels and buttons, and connect a separate button that
 * activates it.
 */
#include "table/history_page.h"

#include <algorithm>
#include <ctime>

#include "i18n/texts.h"
#include "profile/date_text.h"
#include "profile/user.h"
#include "table/record_words.h"
#include "table/session_clock.h"
#include "table/ui_parts.h"

namespace {

constexpr platform::Color kGrey{0.62f, 0.64f, 0.72f, 1.0f};
constexpr platform::Color kLoss{1.0f, 0.55f, 0.5f, 1.0f};
// In bytes, with the round's number and the space after it included.
constexpr std::size_t kOutcomeLength = 30;
constexpr float kRowHeight = 74;
constexpr float kFirstRowY = 160;
// Narrow enough to stay clear of the shell's buttons at the screen's edges.
constexpr float kPanelWidth = 1600;

struct ColumnLook {
    std::string_view caption;
    float x;
    float width;
    platform::Text::Align align;
};
// Has to follow the order of the Column values: the same index picks the heading here and the data
// in ShowPage, so a moved entry would put a caption over the wrong figures.
constexpr ColumnLook kLooks[HistoryPage::kColumns] = {
    {i18n::Mark("TIME"), -655, 130, platform::Text::Align::Center},
    {i18n::Mark("GAME"), -515, 170, platform::Text::Align::Center},
    {i18n::Mark("STAKE"), -335, 160, platform::Text::Align::Right},
    {i18n::Mark("WIN"), -170, 150, platform::Text::Align::Right},
    {i18n::Mark("BUDGET"), 10, 190, platform::Text::Align::Right},
    {i18n::Mark("OUTCOME"), 430, 600, platform::Text::Align::Left},
};

// The time of day for today's rounds, the date for older ones.
std::string ClockTime(std::int64_t seconds) {
    const auto when = static_cast<std::time_t>(seconds);
    // Compares calendar days, not elapsed hours: a round from 23:50 looked at 00:10 already shows
    // its day and month.
    const bool today =
        TimeText(when, "%Y%m%d", false) == TimeText(std::time(nullptr), "%Y%m%d", false);
    return TimeText(when, today ? "%H:%M" : "%d %b", false);
}

// The round's number, the one --verify-history names it by, then as much of the outcome, in
// the spoken language, as the column holds.
std::string NumberedOutcome(std::int64_t roundNumber, std::string_view outcome) {
    std::string number(1, '#');  // (built in steps: a literal sum trips a false g++ 12 -Wrestrict)
    number += std::to_string(roundNumber);
    number += ' ';
    // "#1234 " takes 6 of the 30 bytes and leaves 24 for the outcome. The comparison keeps the
    // unsigned subtraction from wrapping to a huge room when the number alone fills the column.
    const std::size_t room = kOutcomeLength > number.size() ? kOutcomeLength - number.size() : 0;
    return number + HistoryPage::Shortened(table_texts::RecordWords(outcome), room);
}

}  // namespace

// Known games get a translated title; an unknown one shows its own name in capitals, untranslated.
// Each new game therefore needs a line here to be translated.
std::string HistoryPage::GameTitle(std::string_view game) {
    if (game == "gamble") return i18n::Tr("game", "DOUBLE");
    if (game == "slot") return i18n::Tr("SLOT");
    if (game == "poker") return i18n::Tr("POKER");
    if (game == "lotto") return i18n::Tr("LOTTO");
    std::string title(game);
    for (char& c : title) {
        // Changes plain a to z; the bytes of other letters pass through untouched.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return title;
}

// `most` counts bytes and includes the three dots: with 24, a 30-byte outcome keeps at most 21
// bytes of text. An outcome that fits comes back whole.
std::string HistoryPage::Shortened(std::string_view outcome, std::size_t most) {
    if (outcome.size() <= most) return std::string(outcome);
    // Cut between letters, not inside one that takes several bytes ("ü").
    std::size_t cut = most > 3 ? most - 3 : 0;
    // In UTF-8 the bytes after a letter's first look like 10xxxxxx. Stepping back over them lands
    // on the first byte, so the whole letter is dropped. The index stays in range because the
    // outcome is longer than `most` here.
    while (cut > 0 && (static_cast<unsigned char>(outcome[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(outcome.substr(0, cut)) + "...";
}

void HistoryPage::OnEnable() {
    page_ = 0;
    Refresh();
}

void HistoryPage::Update() {
    // Follows the object it was opened over: once that is hidden, the page closes too. With no
    // such object set, closing is left to the shade and the close button.
    if (shownWith && !shownWith->activeInHierarchy()) Close();
}

void HistoryPage::Refresh() {
    User& user = User::GetInstance();
    newestFirst_ = user.Store().LastRounds(kShownRounds);
    // Page 0, row 0 reads index 0, so the latest round has to come first.
    std::reverse(newestFirst_.begin(), newestFirst_.end());

    const SessionTally& session = user.Session();
    const SessionClock* clock = SessionClock::Of(scene());
    // Same order as the summary boxes: rounds, staked, won, net, time played. The first four are
    // replaced by Say further down; the time played keeps this text until the next Refresh.
    // Without a session clock it shows as zero time.
    const std::string values[5] = {std::to_string(session.rounds), std::to_string(session.staked),
                                   std::to_string(session.won), NetText(session.Net()),
                                   PlayedText(clock != nullptr ? clock->played : 0.0)};
    for (std::size_t k = 0; k < summary.size(); ++k) {
        if (summary[k]) summary[k]->Show(values[k]);
    }
    // Counts follow the language's way of grouping.
    const std::int64_t counts[3] = {session.rounds, session.staked, session.won};
    for (std::size_t k = 0; k < 3; ++k) {
        // A copy for the callback, which can be worked out again after this loop has ended.
        const std::int64_t count = counts[k];
        if (summary[k]) summary[k]->Say([count] { return i18n::Count(count); });
    }
    if (summary[3]) {
        const std::int64_t net = session.Net();
        summary[3]->Say([net] { return NetText(net); });
    }
    // Set in both cases, so a loss colour from an earlier refresh does not stay. A net of exactly
    // 0 counts as no loss and is gold.
    if (summary[3]) summary[3]->color = session.Net() < 0 ? kLoss : table_ui::kGold;
    // The new list may be shorter than the one page_ was chosen for. PageCount is at least 1, so
    // the upper bound cannot fall below the lower one, which std::clamp requires.
    page_ = std::clamp(page_, 0, PageCount() - 1);
    ShowPage();
}

int HistoryPage::PageCount() const {
    const int rounds = static_cast<int>(newestFirst_.size());
    // Rounds up: if a page held 8 rows, 17 rounds would give (17 + 7) / 8 = 3 pages. An empty list
    // still counts as one page, which keeps page_ at 0 valid.
    return std::max(1, (rounds + kRowsPerPage - 1) / kRowsPerPage);
}

void HistoryPage::NextPage() {
    if (page_ + 1 >= PageCount()) return;
    ++page_;
    ShowPage();
}

void HistoryPage::PreviousPage() {
    if (page_ == 0) return;
    --page_;
    ShowPage();
}

void HistoryPage::Close() {
    gameObject().SetActive(false);
}

void HistoryPage::ShowPage() {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The grid's labels are reused for every page, so row r of the page maps to this place in
        // the list.
        const std::size_t index = static_cast<std::size_t>(page_ * kRowsPerPage) + r;
        const bool filled = index < newestFirst_.size();
        for (std::size_t c = 0; c < kColumns; ++c) {
            auto& cell = rows[r][c];
            if (!cell) continue;
            // Cells past the end of the list are hidden, or a short last page would still show
            // rows of the page before it.
            cell->gameObject().SetActive(filled);
            if (!filled) continue;
            const platform::RoundRecord& round = newestFirst_[index];
            switch (static_cast<Column>(c)) {
                case kTime:
                    cell->Show(ClockTime(round.time));
                    break;
                case kGame:
                    // The callbacks in this switch capture copies of the fields, not `round`: the
                    // list they come from is replaced by the next Refresh.
                    cell->Say([game = round.game] { return GameTitle(game); });
                    break;
                case kStake:
                    cell->Say([stake = round.stake] { return i18n::Count(stake); });
                    break;
                case kWin:
                    cell->Say([win = round.win] { return i18n::Count(win); });
                    // Both colours are written because the cell may last have shown a round with
                    // the other result.
                    cell->color = round.win > 0 ? table_ui::kGold : kGrey;
                    break;
                case kBudget:
                    cell->Say([budget = round.budgetAfter] { return i18n::Count(budget); });
                    break;
                case kOutcome:
                    cell->Say([number = round.number, outcome = round.outcome] {
                        return NumberedOutcome(number, outcome);
                    });
                    break;
                // Not reached, as the loop stops before it; it names the remaining enumerator.
                case kColumns:
                    break;
            }
        }
    }
    const int total = static_cast<int>(newestFirst_.size());
    if (emptyLabel) emptyLabel->gameObject().SetActive(total == 0);
    if (pageLabel) {
        // Counted from 1 for the reader. With 8 rows a page and 17 rounds, page_ 1 reads 9-16, and
        // page_ 2 reads 17-17 because `last` is held to the total.
        const int first = page_ * kRowsPerPage + 1;
        const int last = std::min(total, first + kRowsPerPage - 1);
        // An empty list would otherwise read "1-0 OF 0".
        if (total == 0) {
            pageLabel->Show({});
        } else {
            pageLabel->Say([first, last, total] {
                return i18n::Fill(
                    i18n::Tr("{0}-{1} OF {2}"),
                    {std::to_string(first), std::to_string(last), i18n::Count(total)});
            });
        }
    }
    // Same limits as the checks in PreviousPage and NextPage, so a button that would do nothing is
    // disabled.
    if (previousButton) previousButton->interactable = page_ > 0;
    if (nextButton) nextButton->interactable = page_ + 1 < PageCount();
}

namespace table_ui {

namespace {

HistoryPage& BuildHistoryPage(platform::Scene& scene, platform::GameObject& screen) {
    // A modal page: its shade takes every press that misses the panel.
    platform::Image& shade =
        Picture(scene, screen, std::string(kHistoryPageName), "", {0, 0}, {1920, 1080}, kShade);
    platform::GameObject& page = shade.gameObject();
    page.anchor = platform::Anchor::Cover();
    auto& history = page.AddComponent<HistoryPage>();
    // The listeners below capture this reference and test it before use, instead of holding a bare
    // pointer to the component.
    platform::Ref<HistoryPage> ref(&history);
    page.AddComponent<platform::Button>().AddListener([ref] {
        if (ref) ref->Close();
    });
    platform::GameObject& panel =
        Picture(scene, page, "Panel", "Images/UI/panel", {0, 0}, {kPanelWidth, 1060}).gameObject();
    panel.AddComponent<platform::Button>();  // a press on the panel keeps the page open
    Label(scene, panel, "Title", i18n::Live("HISTORY"), {0, 465}, {800, 70}, 56, kGold);
    PictureButton(scene, panel, "HistoryCloseButton", "Images/UI/button_close", {735, 468},
                  {90, 90}, [ref] {
                      if (ref) ref->Close();
                  });

    // The order fixes which summary slot each box fills, and Refresh writes to those slots by
    // index. The captions also become part of the boxes' object names, so rewording one renames
    // its box.
    const std::string_view captions[5] = {i18n::Mark("ROUNDS"), i18n::Mark("STAKED"),
                                          i18n::Mark("WON"), i18n::Mark("NET"),
                                          i18n::Mark("TIME PLAYED")};
    platform::OnPhone(Label(scene, panel, "SessionCaption", i18n::Live("THIS SESSION"), {0, 395},
                            {800, 36}, 28, kCaption)
                          .gameObject(),
                      {.fontSize = kPhoneCaption});
    for (int k = 0; k < 5; ++k) {
        // Five boxes centred on the panel: x runs from -592 through 0 to 592. At 280 wide, a step
        // of 296 leaves a gap of 16.
        const float x = -592.0f + 296.0f * static_cast<float>(k);
        platform::GameObject& box = Picture(scene, panel, "Session" + std::string(captions[k]),
                                            "Images/UI/label_box", {x, 320}, {280, 100})
                                        .gameObject();
        platform::OnPhone(
            Label(scene, box, "Caption", i18n::Live(captions[k]), {0, 26}, {280, 30}, 24, kCaption)
                .gameObject(),
            {.position = platform::Vec2{0, 24}, .fontSize = kPhoneCaption});
        history.summary[static_cast<std::size_t>(k)] =
            &Label(scene, box, "Value", "0", {0, -14}, {280, 54}, 44, kGold);
    }

    for (int c = 0; c < HistoryPage::kColumns; ++c) {
        const ColumnLook& look = kLooks[c];
        platform::OnPhone(
            Label(scene, panel, "Heading" + std::string(look.caption), i18n::Live(look.caption),
                  {look.x, 232}, {look.width, 40}, 28, kCaption, true, look.align)
                .gameObject(),
            {.fontSize = kPhoneCaption});
    }
    for (int r = 0; r < HistoryPage::kRowsPerPage; ++r) {
        // Rows go downwards: row 0 at 160, row 1 at 86, row 2 at 12.
        const float y = kFirstRowY - kRowHeight * static_cast<float>(r);
        // Every second row gets a faint band, made before the row's labels so that the text is
        // drawn over it.
        if (r % 2 == 0) {
            Picture(scene, panel, "Band" + std::to_string(r), "", {0, y},
                    {kPanelWidth - 120, kRowHeight}, {1, 1, 1, 0.06f})
                .raycastTarget = false;
        }
        std::array<platform::Ref<platform::Text>, HistoryPage::kColumns> row;
        for (int c = 0; c < HistoryPage::kColumns; ++c) {
            const ColumnLook& look = kLooks[c];
            // Cells take their x, width and alignment from the same entry as the heading, which
            // keeps figures lined up under their caption.
            row[static_cast<std::size_t>(c)] = &Label(
                scene, panel, "Row" + std::to_string(r) + "_" + std::to_string(c), "", {look.x, y},
                {look.width, 56}, 38, kWhite, c == HistoryPage::kWin, look.align);
        }
        history.rows.push_back(row);
    }
    history.emptyLabel = &Label(scene, panel, "Empty", i18n::Live("NO ROUNDS PLAYED YET"), {0, 0},
                                {1200, 60}, 44, kCaption);
    // Left blank here; ShowPage writes the range once the list has been fetched.
    history.pageLabel = &Label(scene, panel, "PageLabel", "", {0, -455}, {400, 50}, 34, kCaption);
    history.previousButton = &PictureButton(scene, panel, "HistoryPrevious", "Images/UI/arrow_left",
                                            {-300, -455}, {90, 110}, [ref] {
                                                if (ref) ref->PreviousPage();
                                            });
    history.nextButton = &PictureButton(scene, panel, "HistoryNext", "Images/UI/arrow_right",
                                        {300, -455}, {90, 110}, [ref] {
                                            if (ref) ref->NextPage();
                                        });
    // Hidden last, with all labels and buttons in place, so the first opening finds the page
    // complete.
    page.SetActive(false);
    return history;
}

}  // namespace

// The button goes under `parent` but the page under `screen`, so the page can cover the whole
// screen wherever the button sits.
HistoryPage& BuildHistory(platform::Scene& scene, platform::GameObject& screen,
                          platform::GameObject& parent, platform::Vec2 position,
                          std::optional<platform::Anchor> anchor) {
    // The button first: the page, made after it, is drawn over it.
    platform::Button& button = PictureButton(scene, parent, std::string(kHistoryButtonName),
                                             "Images/UI/button_history", position, {100, 100});
    button.gameObject().anchor = anchor;
    platform::OnPhone(Label(scene, button.gameObject(), "Caption", i18n::Live("HISTORY"), {0, -72},
                            {180, 36}, 26, kCaption)
                          .gameObject(),
                      {.fontSize = kPhoneCaption});
    HistoryPage& page = BuildHistoryPage(scene, screen);
    platform::Ref<platform::GameObject> pageRef(&page.gameObject());
    // Activating is enough to open it: OnEnable then resets the page number and fetches the
    // rounds.
    button.AddListener([pageRef] {
        if (pageRef) pageRef->SetActive(true);
    });
    return page;
}

HistoryPage& BuildTableHistory(platform::Scene& scene, platform::GameObject& screen,
                               platform::GameObject& parent) {
    // Placed from the window's bottom right corner, 360 to the left and 130 up; on a phone the
    // code below moves it another 40 to the left.
    HistoryPage& page = BuildHistory(scene, screen, parent, {-360, 130},
                                     platform::Anchor::At(platform::window::kBottomRight));
    // A phone's captions are wider: its caption keeps clear of the sound button's.
    if (platform::GameObject* button = parent.FindChild(kHistoryButtonName))
        platform::OnPhone(*button, {.position = platform::Vec2{-400, 130}});
    return page;
}

}  // namespace table_ui
