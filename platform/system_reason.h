// Operating-system error codes in the words the player is shown.
#pragma once

#include <string>

namespace platform {

// "disk full", "read-only file system", "permission denied", "I/O error", else the system's
// own text.
std::string SystemReason(int error);

}  // namespace platform
