// Tells a screen reader what a player who cannot see the screen needs: each outcome a table
// shows, as one sentence with the budget after it, and the name of each button the keyboard
// or game controller moves to. The page puts both into its live region; a window logs them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "table/outcome_display.h"

namespace app {

class ScreenReader {
public:
    using Tell = std::function<void(platform::ReaderNews, const std::string&)>;

    // Where the sentences go; until set, to the log ("reader: ...").
    void SetTell(Tell tell) { tell_ = std::move(tell); }
    // The outcome displays of the tables and double-ups, again whenever one may have been
    // made or destroyed (the red/black overlay is made for each poker win).
    void Watch(const platform::Scene& scene);
    // After each frame: what is new on the displays shown, and where the focus went.
    void AfterFrame(const platform::Scene& scene);

private:
    struct Watched {
        platform::Ref<OutcomeDisplay> display;
        int told = 0;
    };
    void Say(platform::ReaderNews news, const std::string& text) const;

    Tell tell_;
    std::vector<Watched> displays_;
    platform::Ref<platform::GameObject> focused_;
};

}  // namespace app
