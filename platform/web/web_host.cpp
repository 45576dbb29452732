#include "platform/host.h"

#include <emscripten.h>

#include <utility>

#include "platform/log.h"
#include "platform/web/web_driver.h"

namespace platform {
namespace {

// The frame step outlives the call that started it: the browser calls it from its own loop.
std::function<bool()>& Frame() {
    static std::function<bool()> frame;
    return frame;
}
std::function<int()>& Finish() {
    static std::function<int()> finish;
    return finish;
}

void OneFrame() {
    if (Frame()()) return;
    emscripten_cancel_main_loop();
    const int status = Finish()();
    Log("casino: the game has ended (status ", status, ")");
    Frame() = nullptr;
    Finish() = nullptr;
}

}  // namespace

int RunFrames(std::function<bool()> frame, std::function<int()> finish) {
    Frame() = std::move(frame);
    Finish() = std::move(finish);
    // Frame rate 0: at the browser's animation-frame rate. Not simulating an endless loop lets
    // main return normally; the page keeps running.
    emscripten_set_main_loop(OneFrame, 0, 0);
    return 0;
}

std::unique_ptr<SdlDriver> MakeWindowDriver(const WindowOptions& options) {
    return std::make_unique<WebDriver>(options);
}

// The page's script copies the in-memory save folder to IndexedDB, one copy at a time.
void KeepDataFiles() {
    // clang-format off
    EM_ASM({ if (Module.keepDataFiles) Module.keepDataFiles(); });
    // clang-format on
}

}  // namespace platform
