/*
 * Turns an errno value into a short phrase; an exceeded quota reads as a full disk, and unlisted
 * codes get the C library's text.
 */
#include "platform/system_reason.h"

#include <cerrno>
#include <cstring>

namespace platform {

std::string SystemReason(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "disk full";
        case EROFS:
            return "read-only file system";
        case EACCES:
        case EPERM:
            return "permission denied";
        case EIO:
            return "I/O error";
        default:
            return std::strerror(error);
    }
}

}  // namespace platform
