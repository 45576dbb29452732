/*
 * Decides which addresses the world-time service may be asked at. ParseTimeServiceUrl splits off
 * the scheme and hands the rest to IsTimeServiceHost, which checks only the form of host and port
 * and looks nothing up. TimeServiceProblem then judges the parsed address, asking IsLoopbackHost
 * about the host only when the scheme is http. No state is kept between calls.
 */
#include "app/time_service.h"

#include <algorithm>
#include <string>

namespace app {
namespace {

bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-';
}

bool IsPort(std::string_view port) {
    // Five digits at most keep the number at 99999 or less, so it cannot overflow; leading zeros
    // pass, as in "00080".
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
    // The split is at the first colon, so "a:1:2" gives the port "1:2", which fails, and a bare
    // "::1" leaves an empty name.
    if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
        name = host.substr(0, colon);
        port = host.substr(colon + 1);
        hasPort = true;
    }
    if (name.empty() || name.front() == '-' || name.front() == '.') return false;
    for (char c : name) {
        if (!IsHostCharacter(c)) return false;
    }
    // hasPort tells "host" from "host:", whose empty port is refused.
    return !hasPort || IsPort(port);
}

std::optional<TimeServiceAddress> ParseTimeServiceUrl(std::string_view url) {
    for (const char* scheme : {"https", "http"}) {
        const std::string prefix = std::string(scheme) + "://";
        if (url.substr(0, prefix.size()) != prefix) continue;
        std::string_view host = url.substr(prefix.size());
        // One slash is dropped; a second one, or a path, stays in and makes IsTimeServiceHost
        // refuse the address.
        if (!host.empty() && host.back() == '/') host.remove_suffix(1);
        if (!IsTimeServiceHost(host)) return std::nullopt;
        return TimeServiceAddress{scheme, std::string(host)};
    }
    return std::nullopt;
}

bool IsLoopbackHost(std::string_view host) {
    if (!host.empty() && host.front() == '[') return host.substr(0, 5) == "[::1]";
    const std::string_view name = host.substr(0, host.find(':'));
    if (name.size() == 9) {
        std::string lower(name);
        for (char& c : lower)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (lower == "localhost") return true;
    }
    // 127.0.0.0/8, as four numbers from 0 to 255.
    int parts = 0;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t dot = std::min(name.find('.', start), name.size());
        const std::string_view part = name.substr(start, dot - start);
        if (part.empty() || part.size() > 3) return false;
        int number = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return false;
            number = number * 10 + (c - '0');
        }
        if (number > 255 || (parts == 0 && number != 127)) return false;
        ++parts;
        start = dot + 1;
    }
    return parts == 4;
}

std::string TimeServiceProblem(const TimeServiceAddress& address) {
    if (address.scheme != "http" || IsLoopbackHost(address.host)) return {};
    return "plain http:// is only for a test server on this machine (localhost, 127.0.0.1 or "
           "[::1]); " +
           address.host + " needs https://";
}

}  // namespace app
