/*
 * Puts a round's outcome on screen as either the banner or the quiet line; showing one hides the
 * other. The forms that take plain strings wrap them and hand on to the forms that take words, so
 * the state changes in one place. That state (which of the two is up, how many outcomes were told,
 * the amount won) is what other code reads back. The builder makes both parts hidden, and a part
 * that is not set is skipped.
 */
#include "table/outcome_display.h"

#include <utility>

#include "table/big_win.h"
#include "table/table_texts.h"
#include "table/ui_parts.h"

namespace {
constexpr platform::Color kQuietBack{0.02f, 0.0f, 0.08f, 0.62f};
constexpr int kQuietSize = 36;
constexpr float kQuietHeight = 64;
}  // namespace

bool OutcomeDisplay::ShowWin(std::int64_t win, std::int64_t stake, platform::Words line) {
    ShowBanner([win] { return table_texts::WinTitle(win); }, std::move(line));
    // Set after ShowBanner, which zeroes the amount; in the other order a win would read back as
    // 0.
    amount_ = win;
    return bigWin && bigWin->Show(win, stake);
}

void OutcomeDisplay::ShowBanner(platform::Words heading, platform::Words line) {
    showing_ = Showing::Win;
    // Counts up even when the new outcome has the same words as the last, so two equal losses in a
    // row can still be told apart.
    ++told_;
    amount_ = 0;
    if (title) title->Say(std::move(heading));
    if (detail) detail->Say(std::move(line));
    if (quiet) quiet->SetActive(false);
    if (banner) banner->SetActive(true);
    // Comes after the detail is said, because Place looks at the detail's text to choose the
    // title's height.
    Place();
}

// Does not touch the count or the amount: another line under the same win is not a new outcome.
// The title is placed again because the detail may have become empty or stopped being so.
void OutcomeDisplay::SetDetail(platform::Words line) {
    if (detail) detail->Say(std::move(line));
    Place();
}

void OutcomeDisplay::ShowLine(platform::Words line) {
    showing_ = Showing::Line;
    ++told_;
    amount_ = 0;
    if (quietText) quietText->Say(std::move(line));
    if (banner) banner->SetActive(false);
    if (quiet) quiet->SetActive(true);
}

namespace {
platform::Words AsGiven(std::string text) {
    // Empty text becomes empty words, not a function that returns nothing.
    if (text.empty()) return {};
    return [text = std::move(text)] { return text; };
}
}  // namespace

bool OutcomeDisplay::ShowWin(std::int64_t win, std::int64_t stake, std::string detail) {
    return ShowWin(win, stake, AsGiven(std::move(detail)));
}

void OutcomeDisplay::ShowBanner(std::string heading, std::string line) {
    ShowBanner(AsGiven(std::move(heading)), AsGiven(std::move(line)));
}

void OutcomeDisplay::SetDetail(std::string line) {
    SetDetail(AsGiven(std::move(line)));
}

void OutcomeDisplay::ShowLine(std::string line) {
    ShowLine(AsGiven(std::move(line)));
}

void OutcomeDisplay::Clear() {
    // The count and the amount stay, so a reader that compares counts does not take the clearing
    // for a new outcome.
    showing_ = Showing::Nothing;
    if (banner) banner->SetActive(false);
    if (quiet) quiet->SetActive(false);
    if (title) title->Show({});
    if (detail) detail->Show({});
    if (quietText) quietText->Show({});
}

void OutcomeDisplay::OnDisable() {
    Clear();
}

std::string OutcomeDisplay::Title() const {
    // ShowLine hides the banner but leaves its texts in place; this check keeps an earlier win
    // from being read out under a loss.
    return showing_ == Showing::Win && title ? title->text : std::string();
}

std::string OutcomeDisplay::Detail() const {
    return showing_ == Showing::Win && detail ? detail->text : std::string();
}

std::string OutcomeDisplay::Line() const {
    return showing_ == Showing::Line && quietText ? quietText->text : std::string();
}

void OutcomeDisplay::Place() {
    // A title alone stands in the middle of the banner; over a detail it moves up.
    const bool detailed = detail && !detail->text.empty();
    if (title) title->gameObject().localPosition.y = detailed ? titleRaise : 0;
}

namespace table_ui {

OutcomeDisplay& BuildOutcomeDisplay(platform::Scene& scene, platform::GameObject& parent,
                                    const OutcomePlace& place, BigWin* bigWin) {
    platform::GameObject& holder = Node(scene, parent, "Outcome", place.at);
    auto& display = holder.AddComponent<OutcomeDisplay>();
    display.bigWin = bigWin;
    const platform::Vec2 size = place.size;
    // Texts keep a margin inside the banner's rim; a long one is drawn smaller to stay in it.
    const float inner = size.x * 0.86f;

    platform::Image& back =
        Picture(scene, holder, "OutcomeBanner", "Images/UI/outcome_banner", {0, 0}, size);
    back.raycastTarget = false;  // the banner tells; presses go to what lies beneath
    display.banner = &back.gameObject();
    // With the default height of 128 the title rises by about 22 and the detail sits 32 below the
    // middle.
    display.titleRaise = size.y * 0.17f;
    display.title =
        &Label(scene, back.gameObject(), "OutcomeTitle", "", {0, display.titleRaise},
               {inner, static_cast<float>(place.titleSize) * 1.25f}, place.titleSize, kGold);
    display.title->shrinkToFit = true;
    display.detail =
        &Label(scene, back.gameObject(), "OutcomeDetail", "", {0, -size.y * 0.25f},
               {inner, static_cast<float>(place.detailSize) * 1.3f}, place.detailSize, kWhite);
    display.detail->shrinkToFit = true;
    back.gameObject().SetActive(false);

    platform::Image& line =
        Picture(scene, holder, "OutcomeQuiet", "", {0, 0}, {size.x, kQuietHeight}, kQuietBack);
    line.raycastTarget = false;
    display.quiet = &line.gameObject();
    display.quietText = &Label(scene, line.gameObject(), "OutcomeLine", "", {0, 0},
                               {size.x * 0.94f, kQuietHeight}, kQuietSize, kCaption, false);
    display.quietText->shrinkToFit = true;
    line.gameObject().SetActive(false);
    // Only widths change on a phone, heights stay. A phoneWidth of 1200 gives banner texts 1032
    // wide and a quiet text 1128 wide, the same shares as elsewhere.
    if (place.phoneWidth > 0) {
        const float phone = place.phoneWidth;
        platform::OnPhone(back.gameObject(), {.size = platform::Vec2{phone, size.y}});
        for (platform::Text* text : {display.title.get(), display.detail.get()}) {
            const platform::Vec2 own = text->gameObject().size;
            platform::OnPhone(text->gameObject(), {.size = platform::Vec2{phone * 0.86f, own.y}});
        }
        platform::OnPhone(line.gameObject(), {.size = platform::Vec2{phone, kQuietHeight}});
        platform::OnPhone(display.quietText->gameObject(),
                          {.size = platform::Vec2{phone * 0.94f, kQuietHeight}});
    }
    return display;
}

}  // namespace table_ui
