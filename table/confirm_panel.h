// The small panel a table opens before leaving would forfeit a stake in play: a question with
// LEAVE and STAY. Tables that can hold such a stake implement LeaveGuard; the shell asks the
// open table before it goes back to the menu.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/ui.h"

class ConfirmPanel : public platform::Component {
public:
    // Shows `question`; LEAVE closes the panel and then runs `onLeave`, STAY only closes it.
    void Ask(platform::Words question, std::function<void()> onLeave);
    void Leave();
    void Stay();
    bool IsOpen() const { return gameObject().activeSelf(); }

    // scene data
    platform::Ref<platform::Text> question;

private:
    std::function<void()> onLeave_;
};

// "Leave the table? The 800 in play will be lost."
std::string LeaveQuestion(std::int32_t stake);

// Builds the inactive panel (named "ConfirmPanel", buttons "ConfirmLeaveButton" and
// "ConfirmStayButton") as the last child of `screen`, so it draws over the table.
ConfirmPanel& BuildConfirmPanel(platform::Scene& scene, platform::GameObject& screen);

// A table the player may leave with credits at stake.
class LeaveGuard {
public:
    virtual ~LeaveGuard() = default;
    // The player asks to leave. True: nothing is at stake, leave now. False: the table asked
    // first (or, asked again while the panel is open, closed it as STAY) and runs `leave`
    // itself if the player confirms.
    virtual bool AllowLeave(std::function<void()> leave) = 0;
};

// AllowLeave for a table with `panel` and `stake` credits in play.
bool ConfirmLeave(ConfirmPanel* panel, std::int32_t stake, std::function<void()> leave);
