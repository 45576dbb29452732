// The program's top level: reads the command line and the settings, then prints the save,
// or opens the save and plays (in a window or headless) until the player quits or the frames
// run out. Returns the exit status; every failure is one clear line on `err`.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace app {

int RunCasino(const std::vector<std::string_view>& arguments, std::ostream& out, std::ostream& err);

}  // namespace app
