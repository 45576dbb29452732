#include "app/save_watch.h"

#include "profile/user.h"

namespace app {

bool SaveWatch::AfterFrame() {
    if (store_.WriteError().empty()) {
        failedFrames_ = 0;
        return true;
    }
    ++failedFrames_;
    // One more frame draws the warning line into a headless screenshot.
    if (headless_) return failedFrames_ < 2;
    // A win still pending may belong to a round on the screen that is not settled yet: paying
    // it now could pay it twice. It is paid at the next start instead, where nothing runs.
    User& user = User::GetInstance();
    if (failedFrames_ % kRetryFrames == 0 && user.PendingWin() == 0 &&
        user.PokerPendingWin() == 0) {
        store_.RetryWrites();
    }
    return true;
}

std::string SaveWatch::Problem() const {
    const std::string reason = store_.WriteError();
    if (reason.empty()) return {};
    return "casino: cannot write the save " + store_.Path() + ": " + reason +
           "; play stopped at the last saved state";
}

}  // namespace app
