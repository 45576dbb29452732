/*
 * Runs one GET per request object through the browser and holds its outcome for the caller to
 * poll. The constructor starts the fetch with the object as its user data; when the fetch ends,
 * Ended passes the answer to Take and closes the fetch. A request refused up front is done as soon
 * as it is built. An error leaves the text empty.
 */
#include "platform/web/fetch_http.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace platform {
namespace {

class FetchRequest final : public HttpRequest {
public:
    FetchRequest(const std::string& url, const HttpLimits& limits) : limits_(limits) {
        if (!IsWebUrl(url)) {
            Fail("not an http or https address: " + url);
            return;
        }
        emscripten_fetch_attr_t attributes;
        emscripten_fetch_attr_init(&attributes);
        std::strcpy(attributes.requestMethod, "GET");
        attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attributes.timeoutMSecs = static_cast<unsigned long>(limits.timeoutMs);
        // The fetch keeps this raw pointer, so the object must stay at one address until the fetch
        // ends or the destructor clears the pointer; Get builds it on the heap.
        attributes.userData = this;
        attributes.onsuccess = &FetchRequest::Ended;
        attributes.onerror = &FetchRequest::Ended;
        fetch_ = emscripten_fetch(&attributes, url.c_str());
        if (fetch_ == nullptr) Fail("the browser refused the request");
    }

    ~FetchRequest() override {
        if (fetch_ == nullptr) return;
        fetch_->userData = nullptr;  // closing an unfinished fetch calls onerror at once
        emscripten_fetch_close(fetch_);
    }

    bool isDone() override { return done_; }
    const std::string& text() const override { return text_; }
    const std::string& error() const override { return error_; }

private:
    static void Ended(emscripten_fetch_t* fetch) {
        auto* request = static_cast<FetchRequest*>(fetch->userData);
        if (request == nullptr) return;  // abandoned: the destructor closes it
        request->Take(*fetch);
        // Cleared before the close, so that the destructor does not close the same fetch again.
        request->fetch_ = nullptr;
        emscripten_fetch_close(fetch);
    }

    void Take(const emscripten_fetch_t& fetch) {
        done_ = true;
        if (fetch.status == 0) {
            error_ = "no connection (or the host does not let this page ask)";
        } else if (fetch.status < 200 || fetch.status >= 300) {
            error_ = "HTTP status " + std::to_string(fetch.status);
        } else if (fetch.numBytes > limits_.maxAnswerBytes) {
            error_ =
                "the answer is larger than " + std::to_string(limits_.maxAnswerBytes) + " bytes";
        } else {
            // The close in Ended frees the fetch's data, so the body is copied out first.
            text_.assign(fetch.data, static_cast<std::size_t>(fetch.numBytes));
        }
    }

    void Fail(std::string why) {
        done_ = true;
        error_ = std::move(why);
    }

    HttpLimits limits_;
    emscripten_fetch_t* fetch_ = nullptr;
    bool done_ = false;
    std::string text_;
    std::string error_;
};

}  // namespace

std::unique_ptr<HttpRequest> FetchHttpClient::Get(const std::string& url) {
    return std::make_unique<FetchRequest>(url, limits_);
}

}  // namespace platform
