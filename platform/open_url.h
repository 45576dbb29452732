// Opening a web page in the system's browser (xdg-open on a desktop). Only http and https
// addresses without blanks or control characters are handed over, and never through a shell.
#pragma once

#include <string>

namespace platform {

// True when the opener was started; the page opens in the player's browser on its own time.
bool OpenInBrowser(const std::string& url);

// The check OpenInBrowser makes before anything is started.
bool IsOpenableUrl(const std::string& url);

}  // namespace platform
