// The help pages the info button opens: one for the menu, then one per game in menu order.
#pragma once

#include <string>

namespace shell {

struct HelpPage {
    std::string title;
    std::string body;  // lines separated by '\n'; the games' pages end with their returns
};

// Page 0 is the menu's, page i + 1 belongs to game i (slot, poker, lotto).
inline constexpr int kHelpPageCount = 4;
// In the language spoken when it is asked for.
HelpPage HelpPageAt(int index);

}  // namespace shell
