// The scripted player of `--spins`, `--deals`, `--picks`/`--plays` and `--autoplay`: plays one
// table as a player would, through the scene's pointer input, each round on the first frame
// the table takes one. Before each tap it makes the checks every table shares: the table is
// shown and still, a big win is tapped away while more rounds are to come, a level-up popup
// is closed, the tap would reach its button. The hourly session panel gets CONTINUE, with one
// log line. What differs between the tables is a small strategy.
#pragma once

#include <memory>

#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/ui.h"

class BigWin;
class TopBar;

namespace app {

// One table as the scripted player sees it.
class TableStrategy {
public:
    TableStrategy() = default;
    TableStrategy(const TableStrategy&) = delete;
    TableStrategy& operator=(const TableStrategy&) = delete;
    virtual ~TableStrategy() = default;

    // Whether anything is left to do with `roundsLeft` rounds still to start.
    virtual bool Active(int roundsLeft) const { return roundsLeft > 0; }
    // The table is on screen, ready to be looked at.
    virtual bool Shown() const = 0;
    // A round runs that nothing may be tapped during.
    virtual bool Busy() const { return false; }
    virtual BigWin* bigWin() const { return nullptr; }
    // Its level-up popup is closed before any tap (none: left to the table).
    virtual TopBar* topBar() const { return nullptr; }
    // What a frame between rounds went to.
    enum class Between {
        Nothing,       // nothing: the main button is next
        Handled,       // what the table asked for (a double-up's calls, the picks)
        StartedRound,  // a tap that starts the next round by itself (REPLAY)
    };
    virtual Between BetweenRounds(platform::Scene& /*scene*/, bool /*moreRounds*/) {
        return Between::Nothing;
    }
    // A press on the main button would start a round now.
    virtual bool Accepts() const = 0;
    // The table waits for a round; a refusal now is for want of credits or a save.
    virtual bool Ready() const { return true; }
    virtual platform::Button* MainButton() const = 0;
};

class ScriptedPlayer {
public:
    // Plays `rounds` rounds on the table `strategy` knows.
    void Play(std::unique_ptr<TableStrategy> strategy, int rounds);
    // The hourly session panel, answered with CONTINUE while the script is not done.
    void WatchReminder(platform::GameObject& panel);

    // Before each frame; a tap arrives in that frame's input phase.
    void BeforeFrame(platform::Scene& scene);
    int roundsLeft() const { return left_; }
    // True once the table could no longer start a round for want of credits.
    bool outOfCredits() const { return outOfCredits_; }
    int continues() const { return continues_; }

private:
    bool AnswerReminder(platform::Scene& scene);

    std::unique_ptr<TableStrategy> strategy_;
    int left_ = 0;
    bool outOfCredits_ = false;
    int continues_ = 0;
    platform::Ref<platform::GameObject> reminder_;
    platform::Ref<platform::GameObject> continueButton_;
};

// A tap (press and release) at the centre of `object` as it is drawn now.
void TapObject(platform::Scene& scene, const platform::GameObject& object);
// Whether a tap at the centre of `button`'s object would reach it (nothing covers it).
bool Reachable(const platform::Scene& scene, const platform::GameObject& button);
// A player's tap on `button` would do something now: shown, interactable and not covered.
bool Takes(const platform::Scene& scene, const platform::Button* button);

}  // namespace app
