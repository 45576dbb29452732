#include "platform/host.h"

#include "platform/curl_http.h"
#include "platform/log.h"
#include "platform/sdl/sdl_driver.h"

namespace platform {

// By value, as the page's host (which keeps them) takes them.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
int RunFrames(std::function<bool()> frame, std::function<int()> finish) {
    while (frame()) {
    }
    return finish();
}

std::unique_ptr<SdlDriver> MakeWindowDriver(const WindowOptions& options) {
    return std::make_unique<SdlDriver>(options);
}

std::unique_ptr<HttpClient> MakeHttpClient() {
    return std::make_unique<CurlHttpClient>();
}

void KeepDataFiles() {}

float FilesArrived(std::string_view /*part*/) {
    return 1;
}

void TellReader(ReaderNews news, const std::string& text) {
    LogReaderNews(news, text);
}

}  // namespace platform
