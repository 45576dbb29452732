#include "platform/open_url.h"

#include "platform/http.h"

namespace platform {

bool IsOpenableUrl(const std::string& url) {
    if (!IsWebUrl(url)) return false;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

}  // namespace platform
