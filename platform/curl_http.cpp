/*
 * Performs one HTTP GET per request object and reports every outcome through the same done, text
 * and error calls. Get returns either a request that has already failed or a live transfer, which
 * moves on only inside isDone, so the caller has to keep polling. Received bytes collect in text_
 * through Receive; when the transfer ends, Finish either leaves them there or hands over to Fail.
 */
#include "platform/curl_http.h"

#include <curl/curl.h>

#include <utility>

namespace platform {
namespace {

// The static starts libcurl once, on the first call, and keeps the outcome, so a failed start is
// not tried again.
bool CurlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// A request that failed before it started (a bad URL, no libcurl).
class FailedRequest final : public HttpRequest {
public:
    explicit FailedRequest(std::string error) : error_(std::move(error)) {}
    bool isDone() override { return true; }
    const std::string& text() const override { return text_; }
    const std::string& error() const override { return error_; }

private:
    std::string text_;
    std::string error_;
};

class CurlRequest final : public HttpRequest {
public:
    CurlRequest(const std::string& url, const HttpLimits& limits)
        : url_(url), maxBytes_(limits.maxAnswerBytes) {
        easy_ = curl_easy_init();
        multi_ = curl_multi_init();
        if (easy_ == nullptr || multi_ == nullptr) {
            Fail("cannot start a transfer");
            return;
        }
        errorBuffer_[0] = '\0';
        curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlRequest::Receive);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) Fail("cannot start a transfer");
    }
    // The easy handle has to leave the multi handle before either is freed. Either one may be null
    // after a failed start.
    ~CurlRequest() override {
        if (multi_ != nullptr && easy_ != nullptr) curl_multi_remove_handle(multi_, easy_);
        if (easy_ != nullptr) curl_easy_cleanup(easy_);
        if (multi_ != nullptr) curl_multi_cleanup(multi_);
    }

    bool isDone() override {
        if (done_) return true;
        int running = 0;
        if (curl_multi_perform(multi_, &running) != CURLM_OK) {
            Fail("the transfer broke down");
            return true;
        }
        int left = 0;
        // curl_multi_perform only moves the transfer along; how it ended arrives as a message, so
        // the queue is read after each step.
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg == CURLMSG_DONE) Finish(message->data.result);
        }
        return done_;
    }
    const std::string& text() const override { return text_; }
    const std::string& error() const override { return error_; }

private:
    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* self) {
        auto& request = *static_cast<CurlRequest*>(self);
        const std::size_t bytes = size * count;
        // Checked before appending, so text_ never exceeds the limit. With a limit of 100 and 80
        // bytes held, a chunk of 20 still fits, while one of 30 would make 110 and is refused
        // whole.
        if (request.text_.size() + bytes > request.maxBytes_) {
            request.tooLarge_ = true;
            return 0;  // ends the transfer with a write error
        }
        request.text_.append(data, bytes);
        return bytes;
    }

    void Finish(CURLcode result) {
        // Comes before the look at result, which here holds just the write error that Receive
        // provoked and would hide the real reason.
        if (tooLarge_) {
            Fail("the answer is larger than " + std::to_string(maxBytes_) + " bytes");
            return;
        }
        if (result != CURLE_OK) {
            std::string why = curl_easy_strerror(result);
            if (errorBuffer_[0] != '\0') why += " (" + std::string(errorBuffer_) + ")";
            Fail(why);
            return;
        }
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        // Redirects are not followed, so a 302 ends up here as an error too.
        if (status < 200 || status > 299) {
            Fail("the server answered with status " + std::to_string(status));
            return;
        }
        done_ = true;
    }

    void Fail(std::string why) {
        done_ = true;
        // Part of an answer may have arrived already; clearing it means a failed request never
        // shows a partial text.
        text_.clear();
        error_ = url_ + ": " + std::move(why);
    }

    std::string url_;
    std::size_t maxBytes_;
    CURL* easy_ = nullptr;
    CURLM* multi_ = nullptr;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    std::string text_;
    std::string error_;
    bool done_ = false;
    bool tooLarge_ = false;
};

}  // namespace

CurlHttpClient::CurlHttpClient(HttpLimits limits) : limits_(limits) {}

std::unique_ptr<HttpRequest> CurlHttpClient::Get(const std::string& url) {
    if (!IsWebUrl(url)) return std::make_unique<FailedRequest>(url + ": not an http or https URL");
    if (!CurlReady()) return std::make_unique<FailedRequest>(url + ": libcurl did not start");
    return std::make_unique<CurlRequest>(url, limits_);
}

}  // namespace platform
