// The help pages the info button opens: one for the menu, then one per game in menu order.
#pragma once

#include <string_view>

namespace shell {

struct HelpPage {
    std::string_view title;
    std::string_view body;  // lines separated by '\n'; the games' pages end with their returns
};

// Page 0 is the menu's, page i + 1 belongs to game i (slot, poker, lotto).
inline constexpr int kHelpPageCount = 4;
const HelpPage& HelpPageAt(int index);

}  // namespace shell
