// The desktop's HTTP client: libcurl's multi interface, one transfer per request, moved on by
// each poll without waiting. Certificates are verified for https; redirects are not followed.
#pragma once

#include <memory>
#include <string>

#include "platform/http.h"

namespace platform {

class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(HttpLimits limits = {});
    std::unique_ptr<HttpRequest> Get(const std::string& url) override;

private:
    HttpLimits limits_;
};

}  // namespace platform
