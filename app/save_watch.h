// The save during a run. After a failed write a headless run ends (and exits 1); a window
// run goes on with the last saved state, its tables starting no round, and tries about once
// a second whether writes land again.
#pragma once

#include <string>

#include "platform/sqlite_preferences.h"

namespace app {

class SaveWatch {
public:
    SaveWatch(platform::SqlitePreferences& store, bool headless)
        : store_(store), headless_(headless) {}

    // After each frame; false when the run must end.
    bool AfterFrame();
    // The one line for stderr when the run ends with the save not taking writes, else "".
    std::string Problem() const;

private:
    static constexpr int kRetryFrames = 60;

    platform::SqlitePreferences& store_;
    const bool headless_;
    int failedFrames_ = 0;
};

}  // namespace app
