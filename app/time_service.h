// The address of the world-time service: a scheme (https, or http for a server on the test
// machine) and a host with an optional port. Paths, users and queries are not part of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

// The public service asked when the settings name none.
inline constexpr const char* kDefaultTimeServiceHost = "worldtimeapi.org";

struct TimeServiceAddress {
    std::string scheme;  // "https" or "http"
    std::string host;    // host[:port]
};

// Letters, digits, '.', '-', one optional ":port" from 1 to 65535; or a bracketed IPv6 address.
bool IsTimeServiceHost(std::string_view host);
// "https://host[:port]" or "http://host[:port]", with at most a trailing '/'.
std::optional<TimeServiceAddress> ParseTimeServiceUrl(std::string_view url);

// This machine: localhost, 127.x.x.x or [::1], with an optional :port. Plain http is taken only
// for such a host (a test server): across a network an answer in clear could be forged, and the
// daily bonus is decided on it.
bool IsLoopbackHost(std::string_view host);

// What is wrong with the address for the game's use, or "" (http only for this machine).
std::string TimeServiceProblem(const TimeServiceAddress& address);

}  // namespace app
