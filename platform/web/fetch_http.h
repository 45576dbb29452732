// The page's HTTP client: the browser's fetch (emscripten's Fetch API, an XMLHttpRequest
// underneath). Its answers arrive between frames on the page's one thread and are polled
// like the desktop's. The host must allow the page (CORS); a refusal reads as no connection.
#pragma once

#include <memory>
#include <string>

#include "platform/http.h"

namespace platform {

class FetchHttpClient final : public HttpClient {
public:
    explicit FetchHttpClient(HttpLimits limits = {}) : limits_(limits) {}
    std::unique_ptr<HttpRequest> Get(const std::string& url) override;

private:
    HttpLimits limits_;
};

}  // namespace platform
