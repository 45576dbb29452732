// How every table and both double-ups tell the outcome of a round, the same way: a win is its
// amount in a banner over the play area, with a line under it saying what paid (a slot line,
// the poker hand, the lotto ball); a win of 20 times the stake or more is celebrated by the
// BIG WIN overlay first and then stays in the banner; a loss is a short quiet line, and so is
// a round still in progress (the lotto's draw counts its hits there). Clear() takes it all
// away: the table clears it when its next round starts, and when a double-up loses.
//
//     outcome->ShowWin(win, stake, table_texts::SlotLine(...));   // a win
//     outcome->SetDetail(table_texts::SlotLine(...));             // the next line on show
//     outcome->ShowLoss(table_texts::NoWin());                    // a loss
//     outcome->Clear();                                           // the next round
#pragma once

#include <cstdint>
#include <string>

#include "platform/math.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/ui.h"

class BigWin;

class OutcomeDisplay : public platform::Component {
public:
    enum class Showing { Nothing, Win, Line };

    // The banner with the title of a win of `win` and `detail` under it; a win of 20 times
    // `stake` or more is celebrated by the overlay first. Returns whether it was.
    bool ShowWin(std::int64_t win, std::int64_t stake, platform::Words detail = {});
    // The banner with a title of its own (free spins that paid no credits).
    void ShowBanner(platform::Words title, platform::Words detail = {});
    // The line under the title of the banner on show.
    void SetDetail(platform::Words detail);
    // The quiet line alone: a loss, or how a round in progress goes.
    void ShowLine(platform::Words line);
    // The same with texts as they are, which stay as given when the language changes.
    bool ShowWin(std::int64_t win, std::int64_t stake, std::string detail);
    void ShowBanner(std::string title, std::string detail = {});
    void SetDetail(std::string detail);
    void ShowLine(std::string line);
    void Clear();

    Showing showing() const { return showing_; }
    // How many outcomes it has told (a banner or a quiet line), so that a reader can tell a
    // new one from the one on show; the amount of the last win told (0 for others).
    int told() const { return told_; }
    std::int64_t amount() const { return amount_; }
    std::string Title() const;
    std::string Detail() const;
    std::string Line() const;

    void OnDisable() override;  // the table is hidden: nothing of its last round stays

    // scene data
    platform::Ref<platform::GameObject> banner;
    platform::Ref<platform::Text> title;
    platform::Ref<platform::Text> detail;
    platform::Ref<platform::GameObject> quiet;
    platform::Ref<platform::Text> quietText;
    platform::Ref<BigWin> bigWin;  // the table's overlay, if it has one
    float titleRaise = 0;          // the title's rise over the banner's middle above a detail
    std::string round;             // what a round is called, in English: "Spin", "Deal"

private:
    void Place();

    Showing showing_ = Showing::Nothing;
    int told_ = 0;
    std::int64_t amount_ = 0;
};

namespace table_ui {

// Where a table shows its outcomes, in its own units: the banner's centre and size, and the
// sizes of its two texts. The quiet line stands at the same place, as wide as the banner.
struct OutcomePlace {
    platform::Vec2 at{0, 0};
    platform::Vec2 size{900, 128};
    int titleSize = 56;
    int detailSize = 34;
    // A phone's texts are larger for its size: the banner grows to this width there (0: not).
    float phoneWidth = 0;
};

// The display under `parent` (hidden until something is shown), celebrating big wins with
// `bigWin` when given.
OutcomeDisplay& BuildOutcomeDisplay(platform::Scene& scene, platform::GameObject& parent,
                                    const OutcomePlace& place, BigWin* bigWin = nullptr);

}  // namespace table_ui
