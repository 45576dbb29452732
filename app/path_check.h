// Paths from the command line, the settings file and the environment are checked before
// anything is opened, so a path the system cannot take is one clear line, never an exception.
#pragma once

#include <string>
#include <string_view>

namespace app {

// "" when the system can take `path`; else why not: it is longer in all, or in one of its
// names, than the system allows.
std::string PathTooLong(std::string_view path);

// `path` for a message: a long one shows its start and its end.
std::string ShownPath(std::string_view path);

// Why `path` cannot be read, in words: "no such file", "a loop of symbolic links", ...
std::string MissingReason(int error);

}  // namespace app
