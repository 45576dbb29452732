#include "platform/host.h"

#include <emscripten.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/web/fetch_http.h"
#include "platform/web/web_driver.h"

// page_files.js tracks the packs; without it (a page built some other way) nothing waits.
// clang-format off
EM_JS(double, PageFilesArrived, (const char* part), {
    return Module.casinoFilesArrived ? Module.casinoFilesArrived(UTF8ToString(part)) : 1;
});
// The live region of index.html: one part for outcomes, one for the focused button.
EM_JS(void, PageTellReader, (int focus, const char* text), {
    var part = document.getElementById(focus ? 'reader-focus' : 'reader-outcome');
    if (part) part.textContent = UTF8ToString(text);
});
// clang-format on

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

// The page has no end to report figures at, so it logs them every so many frames: what a
// frame's work costs in this browser, and the rate the browser calls it at.
class FrameReport {
public:
    static constexpr std::size_t kFrames = 600;

    void Add(double startMs, double endMs) {
        if (work_.empty()) firstStartMs_ = startMs;
        work_.push_back(endMs - startMs);
        if (work_.size() < kFrames) return;
        std::sort(work_.begin(), work_.end());
        const double seconds = (startMs - firstStartMs_) / 1000.0;
        Log("page: ", work_.size(), " frames at ",
            seconds > 0 ? static_cast<double>(work_.size() - 1) / seconds : 0.0,
            " per second; a frame's work: median ", work_[work_.size() / 2],
            " ms, 95th percentile ", work_[work_.size() * 95 / 100], " ms, slowest ", work_.back(),
            " ms");
        work_.clear();
    }

private:
    std::vector<double> work_;
    double firstStartMs_ = 0;
};

void OneFrame() {
    static FrameReport report;
    const double started = emscripten_get_now();
    const bool goesOn = Frame()();
    report.Add(started, emscripten_get_now());
    if (goesOn) return;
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

std::unique_ptr<HttpClient> MakeHttpClient() {
    return std::make_unique<FetchHttpClient>();
}

// The page's script copies the in-memory save folder to IndexedDB, one copy at a time.
void KeepDataFiles() {
    // clang-format off
    EM_ASM({ if (Module.keepDataFiles) Module.keepDataFiles(); });
    // clang-format on
}

float FilesArrived(std::string_view part) {
    return static_cast<float>(PageFilesArrived(std::string(part).c_str()));
}

void TellReader(ReaderNews news, const std::string& text) {
    LogReaderNews(news, text);
    PageTellReader(news == ReaderNews::Focus ? 1 : 0, text.c_str());
}

}  // namespace platform
