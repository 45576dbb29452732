#include <emscripten.h>

#include "platform/log.h"
#include "platform/open_url.h"

namespace {

// clang-format off
EM_JS(int, OpenTab, (const char* url), {
    var tab = window.open(UTF8ToString(url), '_blank');
    if (!tab) return 0;
    tab.opener = null;
    return 1;
});
// clang-format on

}  // namespace

namespace platform {

// A page opens the address in a new tab, cut off from this one. A pop-up blocker may refuse
// a tab that no tap started; that is reported as not opened.
bool OpenInBrowser(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log("open url: refused '", url, "': only http and https addresses are opened");
        return false;
    }
    const int opened = OpenTab(url.c_str());
    if (opened == 0) Log("open url: the browser did not open a tab for ", url);
    return opened != 0;
}

}  // namespace platform
