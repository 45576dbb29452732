// The address of the world-time service: a scheme (https, or http for a server on the test
// machine) and a host with an optional port. Paths, users and queries are not part of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

struct TimeServiceAddress {
    std::string scheme;  // "https" or "http"
    std::string host;    // host[:port]
};

// Letters, digits, '.', '-', one optional ":port" from 1 to 65535; or a bracketed IPv6 address.
bool IsTimeServiceHost(std::string_view host);
// "https://host[:port]" or "http://host[:port]", with at most a trailing '/'.
std::optional<TimeServiceAddress> ParseTimeServiceUrl(std::string_view url);

}  // namespace app
