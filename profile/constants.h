// Values shared by several games: the experience divisor, store key names and the
// leaderboard identifier (a setting, given at start).
#pragma once

#include <cstdint>
#include <string>

class Constants {
public:
    static constexpr std::int32_t EXPFACTOR = 100;
    static inline const std::string USERSYNC = "USERSYNC";
    static inline const std::string BONUS20 = "BONUS20";
    // Set once at start from the settings, before any other thread runs.
    static inline std::string LEADERBOARDID = "casino_experience";
};
