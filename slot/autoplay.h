// Autoplay with limits: spins the slot table a chosen number of times, each as soon as the
// table accepts a spin, and stops early at a single big win, at a loss from where it began,
// when the budget no longer covers the bet, on a tap of SPIN or AUTO, or when the table is
// hidden. It never opens the gamble; a gamble the player opens ends it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/ui.h"

class GameManager;

struct AutoplayLimits {
    int spins = 10;
    // 0: off. Stop after a spin that wins at least this many times its stake.
    int stopWinMultiple = 0;
    // 0: off. Stop once the budget is this many bets below where autoplay began.
    int stopLossMultiple = 0;
};

class Autoplay : public platform::Component {
public:
    // What the panel offers.
    static constexpr std::array<int, 4> kSpinChoices{10, 25, 50, 100};
    static constexpr std::array<int, 4> kLimitChoices{0, 10, 50, 100};
    // A level-up popup stays this long before autoplay closes it and goes on.
    static constexpr float kPopupSeconds = 2.0f;
    // The AUTO button's label: one word, or two lines while autoplay runs.
    static constexpr int kLabelSize = 36;
    static constexpr int kRunningLabelSize = 32;

    void Begin(const AutoplayLimits& limits);
    void Stop(std::string_view reason);
    bool Running() const { return running_; }
    int SpinsLeft() const { return left_; }
    int SpinsPlayed() const { return played_; }
    const std::string& StopReason() const { return stopReason_; }

    // Every frame: judges the spin that just ended, then starts the next when the table
    // takes it.
    void Update() override;
    void OnDisable() override;  // the table is hidden

    // scene data
    platform::Ref<GameManager> gameManager;
    platform::Ref<platform::Text> buttonLabel;  // "AUTO", or STOP over the spins left
    platform::Ref<platform::Text> note;         // which limit stopped it, until the next spin

private:
    void ShowLabel();
    // Stops at a limit, saying which in the note.
    void StopAtLimit(std::string_view reason, platform::Words line);
    // True while something covers SPIN (a big win, a popup, a page); a level-up popup is
    // closed once it has been seen.
    bool Covered();

    AutoplayLimits limits_;
    bool running_ = false;
    bool awaiting_ = false;  // a spin of ours is turning or has just ended
    int left_ = 0;
    int played_ = 0;
    std::int64_t startBudget_ = 0;
    std::int64_t stake_ = 0;  // of the spin awaited
    float popupShown_ = 0;
    std::string stopReason_;
};
