#include "app/time_service.h"

namespace app {
namespace {

bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-';
}

bool IsPort(std::string_view port) {
    if (port.empty() || port.size() > 5) return false;
    long number = 0;
    for (char c : port) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    return number >= 1 && number <= 65535;
}

}  // namespace

bool IsTimeServiceHost(std::string_view host) {
    std::string_view name = host;
    std::string_view port;
    bool hasPort = false;
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos || close < 2) return false;
        for (char c : host.substr(1, close - 1)) {
            if (!(IsHostCharacter(c) || c == ':')) return false;
        }
        const std::string_view rest = host.substr(close + 1);
        if (rest.empty()) return true;
        return rest.front() == ':' && IsPort(rest.substr(1));
    }
    if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
        name = host.substr(0, colon);
        port = host.substr(colon + 1);
        hasPort = true;
    }
    if (name.empty() || name.front() == '-' || name.front() == '.') return false;
    for (char c : name) {
        if (!IsHostCharacter(c)) return false;
    }
    return !hasPort || IsPort(port);
}

std::optional<TimeServiceAddress> ParseTimeServiceUrl(std::string_view url) {
    for (const char* scheme : {"https", "http"}) {
        const std::string prefix = std::string(scheme) + "://";
        if (url.substr(0, prefix.size()) != prefix) continue;
        std::string_view host = url.substr(prefix.size());
        if (!host.empty() && host.back() == '/') host.remove_suffix(1);
        if (!IsTimeServiceHost(host)) return std::nullopt;
        return TimeServiceAddress{scheme, std::string(host)};
    }
    return std::nullopt;
}

}  // namespace app
