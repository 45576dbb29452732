// HTTP GET as the game sees it: a request is started, then polled once per frame until it
// ends with the answer's text or a failure message. Nothing here waits, so the frame loop
// never stalls on the network. The desktop build answers with libcurl (curl_http.h); a
// browser build puts its fetch behind the same interface.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

class HttpRequest {
public:
    HttpRequest() = default;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    // Dropping a request still in flight abandons it.
    virtual ~HttpRequest() = default;

    // Moves the transfer on without waiting; true once it has ended, well or not.
    virtual bool isDone() = 0;
    // The answer's body after a good answer (a 2xx status); empty otherwise.
    virtual const std::string& text() const = 0;
    // Why the request failed (no connection, time-out, certificate, status, too large), or ""
    // after a good answer and while it is still running.
    virtual const std::string& error() const = 0;
};

class HttpClient {
public:
    HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    virtual ~HttpClient() = default;

    // Starts a GET of `url` (http or https only; anything else ends at once as a failure).
    virtual std::unique_ptr<HttpRequest> Get(const std::string& url) = 0;
};

struct HttpLimits {
    long timeoutMs = 10'000;              // the whole transfer, connection included
    std::size_t maxAnswerBytes = 16'384;  // a longer answer is a failure, not cut short
};

// True for "http://..." and "https://..." with something after the scheme.
bool IsWebUrl(const std::string& url);

}  // namespace platform
